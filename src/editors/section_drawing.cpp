#include "editors/section_drawing.h"

#include "model/confinement.h"
#include "model/number_format.h"
#include "model/section_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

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
// The materials: concrete (all of it, or the cover), the core inside the hoops with the hoops as
// its outline, and steel or any other material that gets no bars.
constexpr Colour kConcrete = rgb(210, 210, 210);
constexpr Colour kCore = rgb(255, 210, 140);
constexpr Colour kHoop = rgb(200, 110, 0);
constexpr Colour kSteel = rgb(190, 205, 225);
// More cells than this are drawn as plates without their grid.
constexpr long long kMostCellsDrawn = 20000;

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
        brush(kWhite);
        canvas_.text(50, 180, formatPattern("NUM OF FIBERS = %D", {n}));
    }
    // A legend entry: a swatch of COLOUR (and of SECOND beside it) and TEXT after it, from X at
    // the top; returns where the next entry starts.
    int legend(int x, Colour colour, const std::string& text, std::optional<Colour> second = {}) {
        penAndBrush(colour);
        canvas_.rectangle(x, 4, x + 7, 11);
        if (second) {
            penAndBrush(*second);
            canvas_.rectangle(x + 4, 4, x + 7, 11);
        }
        canvas_.setBrushStyle(BrushStyle::None);
        canvas_.setFontSize(7);
        canvas_.text(x + 10, 2, text);
        canvas_.setFontSize(8);
        return x + 10 + 6 * int(text.size()) + 8;
    }
    void note(int x, int y, const std::string& text) {
        canvas_.setBrushStyle(BrushStyle::None);
        canvas_.text(x, y, text);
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

// The fill of a section that LOOK says is of concrete (bars are placed) or not.
Colour fillOf(const SectionLook& look) {
    return look.materials.bars ? kConcrete : kSteel;
}

void drawRectangleGrid(SectionPainter& p, double W, double D, int FX, int FY) {
    p.pen(kBlue);
    for (int f = 1; f <= FX - 1; ++f) {
        const int x = C - p.P(W / 2 - f * W / FX);
        p.line(x, C - p.P(D / 2), x, C + p.P(D / 2));
    }
    for (int f = 1; f <= FY - 1; ++f) {
        const int y = C - p.P(D / 2 - f * D / FY);
        p.line(C - p.P(W / 2), y, C + p.P(W / 2), y);
    }
}

// The core inside the hoops, and the cover around it: the bottom and top strips of FX cells
// across the whole width, the side strips of the core's FY rows.
void drawRectangleCore(SectionPainter& p, const TSECTION& s, int FX, int FY) {
    const double W = s.T2, D = s.T1, c = hoopCentreOffset(s);
    const double w = W - 2 * c, d = D - 2 * c;
    p.pen(kHoop);
    p.brush(kCore);
    p.rectangle(C - p.P(w / 2), C - p.P(d / 2), C + p.P(w / 2), C + p.P(d / 2));
    p.pen(kBlue);
    for (int f = 1; f <= FX - 1; ++f) {
        const int x = C - p.P(w / 2 - f * w / FX);
        p.line(x, C - p.P(d / 2), x, C + p.P(d / 2));
        const int cover = C - p.P(W / 2 - f * W / FX);
        p.line(cover, C - p.P(D / 2), cover, C - p.P(d / 2));
        p.line(cover, C + p.P(D / 2), cover, C + p.P(d / 2));
    }
    for (int f = 1; f <= FY - 1; ++f) {
        const int y = C - p.P(d / 2 - f * d / FY);
        p.line(C - p.P(W / 2), y, C + p.P(W / 2), y);
    }
}

void drawRectangle(SectionPainter& p, const TSECTION& s, const SectionLook& look) {
    const double W = s.T2, D = s.T1, c = s.AS1;
    const int FX = drawn(s.FX), FY = drawn(s.FY), NX = drawn(s.NX), NY = drawn(s.NY);
    p.brush(fillOf(look));
    p.rectangle(C - p.P(W / 2), C - p.P(D / 2), C + p.P(W / 2), C + p.P(D / 2));
    if (look.materials.core)
        drawRectangleCore(p, s, FX, FY);
    else
        drawRectangleGrid(p, W, D, FX, FY);

    const double half = W / 2 - c, rowWidth = W - 2 * c;
    if (look.materials.bars && s.FIBTY == 2) {
        p.penAndBrush(kRed);
        for (int i = 0; i <= NX - 1; ++i) {
            const int x = C - p.P(cornerToCorner(half, rowWidth, i, NX));
            p.circle(x, C - p.P(D / 2 - c), 4);
            p.circle(x, C + p.P(D / 2 - c), 4);
        }
        p.penAndBrush(kBlue);
        for (int i = 1; i <= NY; ++i) {
            const int y = C - p.P(D / 2 - c - i * (D - 2 * c) / (NY + 1));
            p.circle(C - p.P(W / 2 - c), y, 4);
            p.circle(C + p.P(W / 2 - c), y, 4);
        }
    } else if (look.materials.bars && s.FIBTY == 1) {
        p.penAndBrush(kRed);
        for (int i = 0; i <= NX - 1; ++i)
            p.circle(C - p.P(cornerToCorner(half, rowWidth, i, NX)), C - p.P(D / 2 - c), 4);
        p.penAndBrush(kBlue);
        for (int i = 0; i <= NY - 1; ++i)
            p.circle(C - p.P(cornerToCorner(half, rowWidth, i, NY)), C + p.P(D / 2 - c), 4);
    }
    p.fiberCount(fiberCount(s, look.materials));
}

// The plates of a steel shape in their colour with a black outline, and the edges between their
// cells in blue.
void drawPlates(SectionPainter& p, const TSECTION& s, const SectionLook& look) {
    const std::vector<Plate> plates = shapePlates(s);
    if (plates.empty()) {
        p.note(10, 95, "the dimensions do not make the shape");
        return;
    }
    // The shape's bounding box is centred on the surface, which the scale fits; the fibres'
    // origin, the centroid, is marked where an unsymmetric shape puts it off the middle.
    double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    for (const Plate& plate : plates) {
        y0 = std::min(y0, plate.y0), y1 = std::max(y1, plate.y1);
        z0 = std::min(z0, plate.z0), z1 = std::max(z1, plate.z1);
    }
    const double cy = (y0 + y1) / 2, cz = (z0 + z1) / 2;
    auto X = [&](double y) { return C + p.P(y - cy); };
    auto Y = [&](double z) { return C - p.P(z - cz); };
    auto box = [&](double from, double to, double low, double high) {
        p.rectangle(X(from), Y(high), X(to), Y(low));
    };
    p.pen(kBlack);
    p.brush(kSteel);
    for (const Plate& plate : plates)
        box(plate.y0, plate.y1, plate.z0, plate.z1);
    if (plateCellCount(plates) <= kMostCellsDrawn) {
        p.pen(kBlue);
        const PlasticAxes axes = plasticAxes(plates);
        for (const Plate& plate : plates) {
            // The edges inside the plate, left and below each cell; its outline is drawn above.
            const double tolerance = 1e-9 * std::max(plate.y1 - plate.y0, plate.z1 - plate.z0);
            for (const FiberCell& cell : plateCells(plate, axes)) {
                if (cell.y0 > plate.y0 + tolerance)
                    p.line(X(cell.y0), Y(cell.z1), X(cell.y0), Y(cell.z0));
                if (cell.z0 > plate.z0 + tolerance)
                    p.line(X(cell.y0), Y(cell.z0), X(cell.y1), Y(cell.z0));
            }
        }
    }
    if (cy != 0 || cz != 0) {
        p.pen(kBlack);
        p.line(X(0) - 3, Y(0), X(0) + 3, Y(0));
        p.line(X(0), Y(0) - 3, X(0), Y(0) + 3);
    }
    p.fiberCount(fiberCount(s, look.materials));
}

void drawPipe(SectionPainter& p, const TSECTION& s, const SectionLook& look) {
    const double D = s.T1, t = s.T2;
    const int FX = drawn(s.FX);
    p.brush(kSteel);
    p.circle(C, C, p.P(D / 2));
    p.brush(kWhite);
    p.circle(C, C, p.P((D - 2 * t) / 2));
    // The fibres stand half a step off the axes: the spokes bound their cells.
    for (int i = 0; i <= FX - 1; ++i) {
        const double theta = i * 360.0 / FX * kDeg;
        p.line(C + p.P((D - 2 * t) / 2 * std::cos(theta)),
               C + p.P((D - 2 * t) / 2 * std::sin(theta)), C + p.P(D / 2 * std::cos(theta)),
               C + p.P(D / 2 * std::sin(theta)));
    }
    p.fiberCount(fiberCount(s, look.materials));
}

void drawCircle(SectionPainter& p, const TSECTION& s, const SectionLook& look) {
    const double D = s.T1, c = s.AS1;
    const int FX = drawn(s.FX), FY = drawn(s.FY), NX = drawn(s.NX);
    p.brush(fillOf(look));
    p.circle(C, C, p.P(D / 2));
    // The rings of the core lie inside the hoops when it is laid out apart, else over the
    // whole circle.
    double rings = D;
    if (look.materials.core) {
        rings = s.T2 - 2 * hoopCentreOffset(s);
        p.pen(kHoop);
        p.brush(kCore);
        p.circle(C, C, p.P(rings / 2));
        p.pen(kBlack);
    }
    // The spokes start at T1 - 2 T2: with T2 equal to T1, as imported, each runs from the centre
    // to the rim opposite its angle.
    for (int i = 0; i <= FX - 1; ++i) {
        const double theta = i * 360.0 / FX * kDeg;
        p.line(C + p.P((s.T1 - 2 * s.T2) / 2 * std::cos(theta)),
               C + p.P((s.T1 - 2 * s.T2) / 2 * std::sin(theta)), C, C);
    }
    p.clearBrush();
    for (int i = 1; i <= FY; ++i)
        p.circle(C, C, p.P(rings / 2 * (i - 1) / FY));
    if (look.materials.bars) {
        p.penAndBrush(kRed);
        for (int i = 0; i <= NX - 1; ++i) {
            const double theta = i * 360.0 / NX * kDeg;
            p.circle(C + p.P((D / 2 - c) * std::cos(theta)), C + p.P((D / 2 - c) * std::sin(theta)),
                     5);
        }
    }
    p.fiberCount(fiberCount(s, look.materials));
}

// What the colours stand for, in the top left corner.
void drawLegend(SectionPainter& p, const TSECTION& s, const SectionLook& look) {
    if (!look.materials.bars) {
        const std::string name = look.material.empty() ? "no material" : look.material;
        p.legend(4, kSteel, name + (s.SHAPE == RECTANGLE || s.SHAPE == CIRCLE
                                        ? ": not concrete, no bars"
                                        : ""));
        return;
    }
    int x = p.legend(4, kConcrete, look.materials.core ? "cover" : "concrete");
    if (look.materials.core) x = p.legend(x, kCore, "core");
    p.legend(x, kRed, "bars", s.SHAPE == RECTANGLE ? std::optional<Colour>(kBlue) : std::nullopt);
}

}  // namespace

SectionLook sectionLook(const Model& model, const Settings& settings, const TSECTION& section) {
    SectionLook look;
    look.materials = fiberMaterials(model, settings, section);
    look.material = model.MATS.contains(section.MAT) ? model.MATS[section.MAT].NAME : "";
    return look;
}

void DRAWSECTION(Canvas& canvas, const TSECTION& section, const SectionLook& look) {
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
    if (!(size > 0) || !std::isfinite(size)) return;
    SectionPainter painter(canvas, kSpan / size);
    const bool laidOut = section.SHAPE == RECTANGLE || section.SHAPE == PIPE ||
                         section.SHAPE == CIRCLE || isPlateShape(section.SHAPE);
    if (!laidOut) {
        painter.note(10, 95, "no fibres for this shape: an elastic section");
        return;
    }
    drawLegend(painter, section, look);
    painter.pen(kBlack);
    switch (section.SHAPE) {
        case RECTANGLE:
            drawRectangle(painter, section, look);
            break;
        case PIPE:
            drawPipe(painter, section, look);
            break;
        case CIRCLE:
            drawCircle(painter, section, look);
            break;
        default:
            drawPlates(painter, section, look);
            break;
    }
}

}  // namespace kavrin
