/*
 * Draws a scaled preview of a cross-section with its fibre mesh and bars, and counts the fibres.
 * DRAWSECTION() resets the canvas, derives one scale from the larger of T1 and T2, and hands a
 * SectionPainter to the routine for the shape. Those routines work in model units about the centre
 * C and convert each offset to pixels through P(). Later shapes cover earlier ones, so outlines
 * come first, then mesh lines, then bars.
 */
#include "editors/section_drawing.h"

#include "model/number_format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrin {

namespace {

constexpr int C = kSectionPreviewSize / 2;  // the centre, in both directions
constexpr double kSpan = 160;               // pixels spanned by the larger of T1 and T2
// Bounds the drawing loops when a section holds a huge count. The drawing spans only 160 pixels,
// so more lines would add nothing visible; the printed count is not capped.
constexpr int kMaxDrawn = 4096;
// Far outside the surface every offset draws the same; the bound keeps the sums in range.
constexpr double kFar = 1e6;
constexpr double kDeg = std::numbers::pi / 180;

// The count's font: the small sans-serif font of a plain drawing surface.
constexpr const char* kTextFont = "Arial";

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kRed = rgb(255, 0, 0);

// A count as drawn: at most kMaxDrawn.
int drawn(int count) {
    return std::min(count, kMaxDrawn);
}

class SectionPainter {
public:
    SectionPainter(Canvas& canvas, double scale) : canvas_(canvas), scale_(scale) {}

    // v model units in whole pixels, halves to the even neighbour.
    int P(double v) const {
        const double pixels = std::nearbyint(v * scale_);
        // NaN passes through std::clamp unchanged, and converting it to int is undefined, so it is
        // caught first. Infinities are handled by the clamp.
        if (std::isnan(pixels)) return 0;
        return int(std::clamp(pixels, -kFar, kFar));
    }

    void pen(Colour colour) { canvas_.setPenColour(colour); }
    void brush(Colour colour) {
        canvas_.setBrushColour(colour);
        canvas_.setBrushStyle(BrushStyle::Solid);
    }
    void penAndBrush(Colour colour) {
        pen(colour);
        brush(colour);
    }
    void clearBrush() { canvas_.setBrushStyle(BrushStyle::None); }

    void rectangle(int x1, int y1, int x2, int y2) { canvas_.rectangle(x1, y1, x2, y2); }
    void line(int x1, int y1, int x2, int y2) { canvas_.line(x1, y1, x2, y2); }
    // A circle with its bounding box RADIUS pixels around (x, y).
    void circle(int x, int y, int radius) {
        canvas_.ellipse(x - radius, y - radius, x + radius, y + radius);
    }
    void fiberCount(long long n) {
        // Brings the brush back to white after the bars, which leave it red or blue.
        brush(kWhite);
        canvas_.text(50, 180, formatPattern("NUM OF FIBERS = %D", {n}));
    }

private:
    Canvas& canvas_;
    double scale_;
};

// The offset from the centre of bar I (from 0) of N bars spread from corner to corner over
// 2 HALF, counted from the first corner's side: HALF at the first bar, -HALF at the last. A single
// bar stands in the middle.
double cornerToCorner(double half, double rowWidth, int i, int n) {
    // One bar would otherwise divide by zero. With half 110, rowWidth 220 and three bars the
    // offsets are 110, 0 and -110.
    if (n == 1) return 0;
    return half - i * rowWidth / (n - 1);
}

void drawRectangle(SectionPainter& p, const TSECTION& s) {
    const double W = s.T2, D = s.T1, c = s.AS1;
    const int FX = drawn(s.FX), FY = drawn(s.FY), NX = drawn(s.NX), NY = drawn(s.NY);
    p.rectangle(C - p.P(W / 2), C - p.P(D / 2), C + p.P(W / 2), C + p.P(D / 2));

    p.pen(kBlue);
    // FX strips need FX - 1 inner lines: W 300 and FX 3 give offsets 50 and -50. With FX 0 or 1
    // the loop does not run, so there is no division by zero.
    for (int f = 1; f <= FX - 1; ++f) {
        const int x = C - p.P(W / 2 - f * W / FX);
        p.line(x, C - p.P(D / 2), x, C + p.P(D / 2));
    }
    for (int f = 1; f <= FY - 1; ++f) {
        const int y = C - p.P(D / 2 - f * D / FY);
        p.line(C - p.P(W / 2), y, C + p.P(W / 2), y);
    }

    const double half = W / 2 - c, rowWidth = W - 2 * c;
    // Type 2 puts NX bars, corners included, along both the top and bottom faces and NY more up
    // each side, which gives the 2 (NX + NY) of previewFiberCount().
    if (s.FIBTY == 2) {
        p.penAndBrush(kRed);
        for (int i = 0; i <= NX - 1; ++i) {
            const int x = C - p.P(cornerToCorner(half, rowWidth, i, NX));
            p.circle(x, C - p.P(D / 2 - c), 4);
            p.circle(x, C + p.P(D / 2 - c), 4);
        }
        p.penAndBrush(kBlue);
        for (int i = 1; i <= NY; ++i) {
            // The corners already belong to the NX rows, so the side bars divide the height into
            // NY + 1 gaps. D 500, c 40 and NY 2 give offsets 70 and -70.
            const int y = C - p.P(D / 2 - c - i * (D - 2 * c) / (NY + 1));
            p.circle(C - p.P(W / 2 - c), y, 4);
            p.circle(C + p.P(W / 2 - c), y, 4);
        }
    } else if (s.FIBTY == 1) {
        // Type 1 has one row on each of two opposite faces: NX red bars on one and NY blue bars on
        // the other, each spread from corner to corner.
        p.penAndBrush(kRed);
        for (int i = 0; i <= NX - 1; ++i)
            p.circle(C - p.P(cornerToCorner(half, rowWidth, i, NX)), C - p.P(D / 2 - c), 4);
        p.penAndBrush(kBlue);
        for (int i = 0; i <= NY - 1; ++i)
            p.circle(C - p.P(cornerToCorner(half, rowWidth, i, NY)), C + p.P(D / 2 - c), 4);
    }
    p.fiberCount(previewFiberCount(s));
}

void drawIShape(SectionPainter& p, const TSECTION& s) {
    const double D = s.T1, BF = s.T2, TF = s.T3, TW = s.T4;
    const int FX = drawn(s.FX), FY = drawn(s.FY);
    p.rectangle(C - p.P(BF / 2), C - p.P(D / 2), C + p.P(BF / 2), C - p.P(D / 2 - TF));
    p.rectangle(C - p.P(BF / 2), C + p.P(D / 2), C + p.P(BF / 2), C + p.P(D / 2 - TF));
    // The web uses the same rounded P(D / 2 - TF) as the flanges, so the parts meet on one pixel
    // row at any scale.
    p.rectangle(C - p.P(TW / 2), C - p.P(D / 2 - TF), C + p.P(TW / 2), C + p.P(D / 2 - TF));

    p.pen(kBlue);
    // Each flange is cut into FX fibres across its width and the web into FY along its height,
    // hence 2 FX + FY in the count.
    for (int m = 1; m <= FX - 1; ++m) {
        const int x = C - p.P(BF / 2 - m * BF / FX);
        p.line(x, C - p.P(D / 2), x, C - p.P(D / 2 - TF));
        p.line(x, C + p.P(D / 2), x, C + p.P(D / 2 - TF));
    }
    for (int m = 1; m <= FY - 1; ++m) {
        // Only the clear height between the flanges is divided: D 400, TF 20 and FY 4 put lines at
        // 90, 0 and -90.
        const int y = C - p.P(D / 2 - TF - m * (D - 2 * TF) / FY);
        p.line(C - p.P(TW / 2), y, C + p.P(TW / 2), y);
    }
    p.fiberCount(previewFiberCount(s));
}

void drawBox(SectionPainter& p, const TSECTION& s) {
    const double D = s.T1, B = s.T2, TF = s.T3, TW = s.T4;
    const int FX = drawn(s.FX), FY = drawn(s.FY);
    p.rectangle(C - p.P(B / 2), C - p.P(D / 2), C + p.P(B / 2), C - p.P(D / 2 - TF));
    p.rectangle(C - p.P(B / 2), C + p.P(D / 2), C + p.P(B / 2), C + p.P(D / 2 - TF));
    // The flanges take the full width; the two webs fit between them, with TW measured inward from
    // the outer faces.
    p.rectangle(C - p.P(B / 2), C - p.P(D / 2 - TF), C - p.P(B / 2 - TW), C + p.P(D / 2 - TF));
    p.rectangle(C + p.P(B / 2), C - p.P(D / 2 - TF), C + p.P(B / 2 - TW), C + p.P(D / 2 - TF));

    p.pen(kBlue);
    for (int u = 1; u <= FX - 1; ++u) {
        const int x = C - p.P(B / 2 - u * B / FX);
        p.line(x, C - p.P(D / 2), x, C - p.P(D / 2 - TF));
        p.line(x, C + p.P(D / 2), x, C + p.P(D / 2 - TF));
    }
    // The same FY divisions cut both webs, which is why the box counts 2 FY.
    for (int u = 1; u <= FY - 1; ++u) {
        const int y = C - p.P(D / 2 - TF - u * (D - 2 * TF) / FY);
        p.line(C - p.P(B / 2), y, C - p.P(B / 2 - TW), y);
        p.line(C + p.P(B / 2), y, C + p.P(B / 2 - TW), y);
    }
    p.fiberCount(previewFiberCount(s));
}

void drawPipe(SectionPainter& p, const TSECTION& s) {
    const double D = s.T1, t = s.T2;
    const int FX = drawn(s.FX);
    // The outer circle must come first: the brush is solid white, so drawn second it would cover
    // the inner one.
    p.circle(C, C, p.P(D / 2));
    p.circle(C, C, p.P((D - 2 * t) / 2));
    // FX radial lines cross the wall from inner to outer radius; FX 8 gives one every 45 degrees.
    for (int i = 0; i <= FX - 1; ++i) {
        const double theta = i * 360.0 / FX * kDeg;
        p.line(C + p.P((D - 2 * t) / 2 * std::cos(theta)),
               C + p.P((D - 2 * t) / 2 * std::sin(theta)), C + p.P(D / 2 * std::cos(theta)),
               C + p.P(D / 2 * std::sin(theta)));
    }
}

void drawCircle(SectionPainter& p, const TSECTION& s) {
    const double D = s.T1, c = s.AS1;
    const int FX = drawn(s.FX), FY = drawn(s.FY), NX = drawn(s.NX);
    p.circle(C, C, p.P(D / 2));
    // The spokes start at T1 - 2 T2: with T2 equal to T1, as imported, each runs from the centre
    // to the rim opposite its angle.
    for (int i = 0; i <= FX - 1; ++i) {
        const double theta = i * 360.0 / FX * kDeg;
        p.line(C + p.P((s.T1 - 2 * s.T2) / 2 * std::cos(theta)),
               C + p.P((s.T1 - 2 * s.T2) / 2 * std::sin(theta)), C, C);
    }
    // Unfilled from here, or each ring would paint over the spokes and the smaller rings inside
    // it.
    p.clearBrush();
    // The rim is already drawn, so the rings stop one step short of it: D 600 and FY 3 give radii
    // 0, 100 and 200.
    for (int i = 1; i <= FY; ++i)
        p.circle(C, C, p.P(D / 2 * (i - 1) / FY));
    // Also makes the brush solid again after clearBrush(), so the bars are filled.
    p.penAndBrush(kRed);
    for (int i = 0; i <= NX - 1; ++i) {
        const double theta = i * 360.0 / NX * kDeg;
        p.circle(C + p.P((D / 2 - c) * std::cos(theta)), C + p.P((D / 2 - c) * std::sin(theta)), 5);
    }
}

}  // namespace

// Works from the section's full counts, widened to long long before multiplying so that FX * FY
// does not overflow int. A rectangle with FX 10, FY 20, NX 4 and NY 3 gives 214 for type 2 and 207
// for type 1. Shapes without a formula return 0.
long long previewFiberCount(const TSECTION& s) {
    const long long FX = s.FX, FY = s.FY, NX = s.NX, NY = s.NY;
    switch (s.SHAPE) {
        case RECTANGLE:
            if (s.FIBTY == 2) return FX * FY + 2 * (NX + NY);
            if (s.FIBTY == 1) return FX * FY + NX + NY;
            return 0;
        case I_SHAPE:
            return 2 * FX + FY;
        case BOX:
            return 2 * FX + 2 * FY;
        default:
            return 0;
    }
}

void DRAWSECTION(Canvas& canvas, const TSECTION& section) {
    // The drawing state is set in full because the shape routines leave their own pen and brush
    // behind. The white rectangle then wipes the previous preview.
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setPenColour(kBlack);
    canvas.setBrushColour(kWhite);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setFontName(kTextFont);
    canvas.setFontSize(8);
    canvas.setFontColour(kBlack);
    canvas.rectangle(0, 0, kSectionPreviewSize, kSectionPreviewSize);

    const double size = std::max(section.T1, section.T2);
    // Written as !(size > 0) so that NaN is rejected along with zero and negative sizes; the
    // preview then stays blank.
    if (!(size > 0) || !std::isfinite(size)) return;
    // With T1 600 and T2 300 the scale is 160 / 600, so the section is drawn 160 by 80 pixels.
    SectionPainter painter(canvas, kSpan / size);
    switch (section.SHAPE) {
        case RECTANGLE:
            drawRectangle(painter, section);
            break;
        case I_SHAPE:
            drawIShape(painter, section);
            break;
        case BOX:
            drawBox(painter, section);
            break;
        case PIPE:
            drawPipe(painter, section);
            break;
        case CIRCLE:
            drawCircle(painter, section);
            break;
        default:
            break;
    }
}

}  // namespace kavrin
