// DRAW_FORCE_DIAGRAM: a force component along the frames, after the frame layers.
#include "view/force_layer.h"

#include "model/number_format.h"
#include "view/projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace kavrin {

namespace {

// Subdivisions of a parabola: enough for a smooth curve at any size a diagram is drawn at.
constexpr int kParabolaSegments = 16;

// v(t) = a + b t + c t^2.
struct Quadratic {
    double a, b, c;
};

Quadratic quadraticOf(const MemberDiagram& m) {
    return {m.atI, m.atJ - m.atI + 4 * m.bulge, -4 * m.bulge};
}

// The places strictly between the ends where the value is 0.
std::vector<double> zeroCrossings(const MemberDiagram& m) {
    const Quadratic q = quadraticOf(m);
    std::vector<double> roots;
    if (q.c == 0) {
        if (q.b != 0) roots.push_back(-q.a / q.b);
    } else {
        const double discriminant = q.b * q.b - 4 * q.a * q.c;
        if (discriminant >= 0) {
            const double root = std::sqrt(discriminant);
            roots.push_back((-q.b - root) / (2 * q.c));
            roots.push_back((-q.b + root) / (2 * q.c));
        }
    }
    std::erase_if(roots, [](double t) { return !(t > 0 && t < 1); });
    return roots;
}

// The places the outline passes through: the ends, the zero crossings, and along a parabola
// evenly spaced points; in order from end I.
std::vector<double> samplesOf(const MemberDiagram& m) {
    std::vector<double> ts = {0, 1};
    if (m.bulge != 0)
        for (int k = 1; k < kParabolaSegments; ++k)
            ts.push_back(double(k) / kParabolaSegments);
    for (double t : zeroCrossings(m))
        ts.push_back(t);
    std::sort(ts.begin(), ts.end());
    ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
    return ts;
}

int signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The value rounded to four significant digits, in the general format ("-1.235E-5", "123500").
std::string valueText(double v) {
    if (v == 0 || !std::isfinite(v)) return formatGeneral(v);
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 3);
    return formatGeneral(std::nearbyint(v / unit) * unit);
}

// Where a member's diagram lies on the surface: its ends as drawn, and the screen offset of one
// unit of the component.
class MemberPlacement {
public:
    MemberPlacement(const Model& model, const Projection& projection, const ViewState& view,
                    const MemberDiagram& m, double lengthPerUnit) {
        const TFRAME& frame = model.FRAMES[m.frame];
        const TNODE& ni = model.NODES[frame.I];
        const TNODE& nj = model.NODES[frame.J];
        xi_ = ni.DX;
        yi_ = ni.DY;
        xj_ = nj.DX;
        yj_ = nj.DY;
        // The projection is affine: the screen image of a model vector is the difference of two
        // projected points, taken over about a thousand pixels to keep the rounding small.
        const double reach = 1000 * view.VIEW_SCALE;
        const double mx = (ni.X + nj.X) / 2, my = (ni.Y + nj.Y) / 2, mz = (ni.Z + nj.Z) / 2;
        const ScreenPoint from = projection(mx, my, mz);
        const ScreenPoint to = projection(mx + reach * m.toward[0], my + reach * m.toward[1],
                                          mz + reach * m.toward[2]);
        unitX_ = (to.x - from.x) / reach * lengthPerUnit;
        unitY_ = (to.y - from.y) / reach * lengthPerUnit;
    }

    ScreenPoint base(double t) const {
        return {roundPixel(xi_ + (xj_ - xi_) * t), roundPixel(yi_ + (yj_ - yi_) * t)};
    }
    ScreenPoint tip(double t, double value) const {
        return {roundPixel(xi_ + (xj_ - xi_) * t + unitX_ * value),
                roundPixel(yi_ + (yj_ - yi_) * t + unitY_ * value)};
    }

private:
    double xi_, yi_, xj_, yj_;
    double unitX_, unitY_;
};

void setSignStyle(Canvas& canvas, int sign) {
    const Colour colour = sign > 0 ? kPositiveForceColour : kNegativeForceColour;
    canvas.setPenColour(colour);
    canvas.setBrushColour(colour);
    canvas.setBrushStyle(sign > 0 ? BrushStyle::Solid : BrushStyle::DiagonalCross);
}

// The areas of one member, one polygon per run of samples of one sign.
void drawAreas(Canvas& canvas, const MemberDiagram& m, const MemberPlacement& place,
               std::vector<ScreenPoint>& outline) {
    const std::vector<double> ts = samplesOf(m);
    size_t first = 0;
    while (first + 1 < ts.size()) {
        const int sign = signOf(diagramValue(m, (ts[first] + ts[first + 1]) / 2));
        size_t last = first + 1;
        while (last + 1 < ts.size() &&
               signOf(diagramValue(m, (ts[last] + ts[last + 1]) / 2)) == sign)
            ++last;
        if (sign != 0) {
            outline.clear();
            for (size_t k = first; k <= last; ++k)
                outline.push_back(place.base(ts[k]));
            for (size_t k = last + 1; k-- > first;)
                outline.push_back(place.tip(ts[k], diagramValue(m, ts[k])));
            setSignStyle(canvas, sign);
            canvas.polygon(outline);
        }
        first = last;
    }
}

// Values smaller than this share of the diagram's largest are written 0.
constexpr double kNegligibleShare = 1e-4;

struct Label {
    int x, y;
    std::string text;
    double magnitude;
    int right = 0, bottom = 0;  // of the box the text takes, as estimated
};

// The box of TEXT at FONT_SIZE points. The canvas measures nothing, so the box is estimated on
// the large side: at 96 dots an inch a point is 4/3 pixel, and digits, signs and unit letters are
// no wider than 0.62 of the font's pixel size.
void estimateBox(Label& label, int fontSize) {
    const double pixels = fontSize * 4.0 / 3.0;
    label.right = label.x + int(std::ceil(0.62 * pixels * double(label.text.size()))) + 2;
    label.bottom = label.y + int(std::ceil(1.3 * pixels));
}

bool overlaps(const Label& a, const Label& b) {
    return a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom;
}

// The boxes of the labels kept so far, filed under the cells of a coarse screen grid that they
// cover, so that a new label is tested only against the boxes near it: a large model puts
// hundreds of thousands of labels on the surface (and beyond it), each against every kept box
// would make a redraw quadratic. Two boxes that overlap share a pixel, and so a cell.
class PlacedBoxes {
public:
    bool overlapsAny(const Label& label) const {
        bool found = false;
        forEachCell(label, [&](std::int64_t cell) {
            if (found) return;
            const auto at = cells_.find(cell);
            if (at == cells_.end()) return;
            found = std::any_of(at->second.begin(), at->second.end(),
                                [&](const Label* other) { return overlaps(label, *other); });
        });
        return found;
    }

    void add(const Label& label) {
        forEachCell(label, [&](std::int64_t cell) { cells_[cell].push_back(&label); });
    }

private:
    // Cells of 64 x 16 pixels: a label's box covers one to three across and one or two down.
    static constexpr int kCellWidthShift = 6, kCellHeightShift = 4;

    // The cells the pixels from (x, y) up to (right, bottom), not included, lie in; the shifts
    // round toward minus infinity, as far left of or above the surface as right of or below it.
    template <class Visit>
    static void forEachCell(const Label& label, Visit visit) {
        const int firstColumn = label.x >> kCellWidthShift;
        const int lastColumn = (label.right - 1) >> kCellWidthShift;
        const int firstRow = label.y >> kCellHeightShift;
        const int lastRow = (label.bottom - 1) >> kCellHeightShift;
        for (int column = firstColumn; column <= lastColumn; ++column)
            for (int row = firstRow; row <= lastRow; ++row)
                visit(std::int64_t(column) << 32 | std::uint32_t(row));
    }

    std::unordered_map<std::int64_t, std::vector<const Label*>> cells_;
};

}  // namespace

double diagramValue(const MemberDiagram& m, double t) {
    return m.atI + (m.atJ - m.atI) * t + 4 * m.bulge * t * (1 - t);
}

std::optional<double> diagramPeak(const MemberDiagram& m) {
    if (m.bulge == 0) return std::nullopt;
    const Quadratic q = quadraticOf(m);
    const double t = -q.b / (2 * q.c);
    if (!(t > 0 && t < 1)) return std::nullopt;
    return t;
}

double largestMagnitude(const MemberDiagram& m) {
    double largest = std::max(std::fabs(m.atI), std::fabs(m.atJ));
    if (auto peak = diagramPeak(m)) largest = std::max(largest, std::fabs(diagramValue(m, *peak)));
    return largest;
}

void DRAW_FORCE_DIAGRAM(Canvas& canvas, const Model& model, const ViewState& view,
                        const ForceDiagram& diagram) {
    const Projection projection(view, canvas.width(), canvas.height());
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    auto drawable = [&](const MemberDiagram& m) {
        if (!model.FRAMES.contains(m.frame)) return false;
        const TFRAME& frame = model.FRAMES[m.frame];
        return model.NODES.contains(frame.I) && model.NODES.contains(frame.J);
    };
    std::vector<const MemberDiagram*> members;
    std::vector<MemberPlacement> places;
    std::vector<ScreenPoint> outline;
    for (const MemberDiagram& m : diagram.members) {
        if (!drawable(m)) continue;
        members.push_back(&m);
        places.emplace_back(model, projection, view, m, diagram.lengthPerUnit);
        drawAreas(canvas, m, places.back(), outline);
    }
    if (!view.SHOW_FRAME_LABEL) return;
    // The values over every area, so that no area hides a label.
    constexpr int kFontSize = 8;
    std::vector<double> magnitudes;
    double largest = 0;
    for (const MemberDiagram* m : members) {
        magnitudes.push_back(largestMagnitude(*m));
        largest = std::max(largest, magnitudes.back());
    }
    std::vector<Label> labels;
    auto add = [&](const MemberPlacement& place, double t, double value) {
        const ScreenPoint p = place.tip(t, value);
        const double shown =
            std::fabs(value) < kNegligibleShare * largest ? 0 : value * diagram.labelFactor;
        std::string text = valueText(shown);
        if (!diagram.labelUnit.empty()) text += " " + diagram.labelUnit;
        labels.push_back({p.x + 2, p.y + 2, std::move(text), std::fabs(shown)});
        estimateBox(labels.back(), kFontSize);
    };
    for (size_t k = 0; k < members.size(); ++k) {
        const MemberDiagram& m = *members[k];
        if (magnitudes[k] == 0) continue;
        add(places[k], 0, m.atI);
        add(places[k], 1, m.atJ);
        if (auto peak = diagramPeak(m)) add(places[k], *peak, diagramValue(m, *peak));
    }
    // The larger values first claim their places; the labels kept are drawn in their order.
    std::vector<size_t> byMagnitude(labels.size());
    for (size_t k = 0; k < labels.size(); ++k)
        byMagnitude[k] = k;
    std::stable_sort(byMagnitude.begin(), byMagnitude.end(),
                     [&](size_t a, size_t b) { return labels[a].magnitude > labels[b].magnitude; });
    std::vector<char> kept(labels.size(), 0);
    PlacedBoxes placed;
    for (size_t k : byMagnitude) {
        if (placed.overlapsAny(labels[k])) continue;
        kept[k] = 1;
        placed.add(labels[k]);
    }
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColour(rgb(255, 255, 255));
    canvas.setFontColour(rgb(0, 0, 0));
    canvas.setFontSize(kFontSize);
    for (size_t k = 0; k < labels.size(); ++k)
        if (kept[k]) canvas.text(labels[k].x, labels[k].y, labels[k].text);
}

}  // namespace kavrin
