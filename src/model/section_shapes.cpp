#include "model/section_shapes.h"

#include "model/number_format.h"

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

// The dimensions of a plate shape by their SAP2000 names.
struct Dimensions {
    double t3, t2, tf, tw, dis;
};
Dimensions dimensionsOf(const TSECTION& s) {
    return {s.T1, s.T2, s.T3, s.T4, s.T5};
}

// Width of one part of a double shape.
double partWidth(const Dimensions& d) {
    return (d.t2 - d.dis) / 2;
}

std::string value(double v) {
    return formatGeneral(v);
}

std::optional<std::string> lessThan(const char* what, double a, const char* than, double b) {
    if (a < b) return std::nullopt;
    return std::string("the ") + what + " (" + value(a) + ") must be less than " + than + " (" +
           value(b) + ")";
}

std::optional<std::string> positive(const char* what, double v) {
    if (v > 0 && std::isfinite(v)) return std::nullopt;
    return std::string("the ") + what + " must be above 0, not " + value(v);
}

// The first of PROBLEMS that holds a reason.
std::optional<std::string> firstOf(std::initializer_list<std::optional<std::string>> problems) {
    for (const auto& problem : problems)
        if (problem) return problem;
    return std::nullopt;
}

// Rectangles in the shape's own coordinates (y from the left, z from the middle of the depth),
// before they are moved about the centroid.
std::vector<Plate> rawPlates(const TSECTION& s) {
    const Dimensions d = dimensionsOf(s);
    const double h = d.t3 / 2, b = d.t2 / 2;
    const int FX = std::max(s.FX, 0), FY = std::max(s.FY, 0);
    auto across = [&](double y0, double y1, double z0, double z1) {
        return Plate{y0, y1, z0, z1, FX, 1};
    };
    auto along = [&](double y0, double y1, double z0, double z1) {
        return Plate{y0, y1, z0, z1, 1, FY};
    };
    switch (s.SHAPE) {
        case I_SHAPE:
            return {across(-b, b, -h, -h + d.tf), across(-b, b, h - d.tf, h),
                    along(-d.tw / 2, d.tw / 2, -h + d.tf, h - d.tf)};
        case BOX:
            return {across(-b, b, -h, -h + d.tf), across(-b, b, h - d.tf, h),
                    along(-b, -b + d.tw, -h + d.tf, h - d.tf),
                    along(b - d.tw, b, -h + d.tf, h - d.tf)};
        case CHANNEL:
            return {across(-b + d.tw, b, -h, -h + d.tf), across(-b + d.tw, b, h - d.tf, h),
                    along(-b, -b + d.tw, -h, h)};
        case TEE:
            return {across(-b, b, h - d.tf, h), along(-d.tw / 2, d.tw / 2, -h, h - d.tf)};
        case ANGLE:
            return {across(-b + d.tw, b, -h, -h + d.tf), along(-b, -b + d.tw, -h, h)};
        case DOUBLE_ANGLE: {
            const double back = d.dis / 2;
            return {across(-b, -back - d.tw, -h, -h + d.tf), across(back + d.tw, b, -h, -h + d.tf),
                    along(-back - d.tw, -back, -h, h), along(back, back + d.tw, -h, h)};
        }
        case DOUBLE_CHANNEL: {
            const double back = d.dis / 2;
            return {across(-b, -back - d.tw, -h, -h + d.tf),
                    across(back + d.tw, b, -h, -h + d.tf),
                    across(-b, -back - d.tw, h - d.tf, h),
                    across(back + d.tw, b, h - d.tf, h),
                    along(-back - d.tw, -back, -h, h),
                    along(back, back + d.tw, -h, h)};
        }
        default:
            return {};
    }
}

double plateArea(const Plate& p) {
    return (p.y1 - p.y0) * (p.z1 - p.z0);
}

// The coordinate that halves the plates' area along one axis: the area below a line is piecewise
// linear in its position, so it is found exactly between two plate edges.
template <class Low, class High, class Width>
double halvingLine(const std::vector<Plate>& plates, Low low, High high, Width width) {
    double total = 0;
    std::vector<double> edges;
    for (const Plate& p : plates) {
        total += plateArea(p);
        edges.push_back(low(p));
        edges.push_back(high(p));
    }
    std::sort(edges.begin(), edges.end());
    auto areaBelow = [&](double at) {
        double a = 0;
        for (const Plate& p : plates)
            a += width(p) * std::clamp(at - low(p), 0.0, high(p) - low(p));
        return a;
    };
    for (size_t k = 1; k < edges.size(); ++k) {
        const double a0 = areaBelow(edges[k - 1]), a1 = areaBelow(edges[k]);
        if (a1 < total / 2 || a1 == a0) continue;
        return edges[k - 1] + (total / 2 - a0) / (a1 - a0) * (edges[k] - edges[k - 1]);
    }
    return 0;
}

// How far inside a cell's edges a cut must lie to split it.
double cutTolerance(double from, double to, int count) {
    return 1e-9 * (to - from) / count;
}

// The cells cellEdges() makes, counted without making them (a count may be huge).
long long cellsAlong(double from, double to, int count, double axis) {
    if (count <= 0) return 0;
    const double width = (to - from) / count, tolerance = cutTolerance(from, to, count);
    if (!(axis > from + tolerance) || !(axis < to - tolerance)) return count;
    const double cell = std::floor((axis - from) / width);
    const double offset = axis - from - cell * width;
    return offset > tolerance && offset < width - tolerance ? count + 1LL : count;
}

// The edges of the cells of one plate along one axis: COUNT equal parts, and the plastic axis
// AXIS where it falls inside one of them. A cut closer to an edge than rounding could tell is
// left out, so that a symmetric shape gets no sliver beside its axis.
std::vector<double> cellEdges(double from, double to, int count, double axis) {
    std::vector<double> edges;
    if (count <= 0) return edges;
    for (int k = 0; k <= count; ++k)
        edges.push_back(k == count ? to : from + (to - from) * k / count);
    const double tolerance = cutTolerance(from, to, count);
    for (size_t k = 1; k < edges.size(); ++k) {
        if (axis > edges[k - 1] + tolerance && axis < edges[k] - tolerance) {
            edges.insert(edges.begin() + long(k), axis);
            break;
        }
    }
    return edges;
}

// Moves every plate so that the centroid of them all is the origin. A centroid that rounding
// alone puts off an axis of symmetry is taken to lie on it.
void aboutCentroid(std::vector<Plate>& plates, double size) {
    double area = 0, ay = 0, az = 0;
    for (const Plate& p : plates) {
        const double a = plateArea(p);
        area += a;
        ay += a * (p.y0 + p.y1) / 2;
        az += a * (p.z0 + p.z1) / 2;
    }
    if (!(area > 0)) return;
    double cy = ay / area, cz = az / area;
    if (std::abs(cy) < 1e-12 * size) cy = 0;
    if (std::abs(cz) < 1e-12 * size) cz = 0;
    for (Plate& p : plates) {
        p.y0 -= cy, p.y1 -= cy;
        p.z0 -= cz, p.z1 -= cz;
    }
}

}  // namespace

bool isPlateShape(int SHAPE) {
    switch (SHAPE) {
        case I_SHAPE:
        case BOX:
        case CHANNEL:
        case TEE:
        case ANGLE:
        case DOUBLE_ANGLE:
        case DOUBLE_CHANNEL:
            return true;
        default:
            return false;
    }
}

std::optional<std::string> shapeProblem(const TSECTION& s) {
    const Dimensions d = dimensionsOf(s);
    if (s.SHAPE == PIPE)
        return firstOf({positive("outside diameter t3", d.t3), positive("wall thickness tw", d.t2),
                        lessThan("wall thickness tw", d.t2, "half the diameter t3", d.t3 / 2)});
    if (!isPlateShape(s.SHAPE)) return std::nullopt;
    if (auto problem = firstOf({positive("depth t3", d.t3), positive("width t2", d.t2),
                                positive("flange thickness tf", d.tf),
                                positive("web thickness tw", d.tw)}))
        return problem;
    const bool twoFlanges = s.SHAPE == I_SHAPE || s.SHAPE == BOX || s.SHAPE == CHANNEL ||
                            s.SHAPE == DOUBLE_CHANNEL;
    if (twoFlanges) {
        if (auto problem = lessThan("flange thickness tf", d.tf, "half the depth t3", d.t3 / 2))
            return problem;
    } else if (auto problem = lessThan("flange thickness tf", d.tf, "the depth t3", d.t3)) {
        return problem;
    }
    switch (s.SHAPE) {
        case BOX:
            return lessThan("web thickness tw", d.tw, "half the width t2", d.t2 / 2);
        case DOUBLE_ANGLE:
        case DOUBLE_CHANNEL:
            if (!(d.dis >= 0) || !std::isfinite(d.dis))
                return "the gap dis must be 0 or more, not " + value(d.dis);
            return firstOf({lessThan("gap dis", d.dis, "the width t2", d.t2),
                            lessThan("web thickness tw", d.tw, "the width of one part, (t2 - dis) / 2",
                                     partWidth(d))});
        default:
            return lessThan("web thickness tw", d.tw, "the width t2", d.t2);
    }
}

std::vector<Plate> shapePlates(const TSECTION& s) {
    if (!isPlateShape(s.SHAPE) || shapeProblem(s)) return {};
    std::vector<Plate> plates = rawPlates(s);
    aboutCentroid(plates, std::max(s.T1, s.T2));
    return plates;
}

PlasticAxes plasticAxes(const std::vector<Plate>& plates) {
    PlasticAxes axes;
    double size = 0;
    for (const Plate& p : plates)
        size = std::max({size, std::abs(p.y0), std::abs(p.y1), std::abs(p.z0), std::abs(p.z1)});
    axes.z = halvingLine(
        plates, [](const Plate& p) { return p.z0; }, [](const Plate& p) { return p.z1; },
        [](const Plate& p) { return p.y1 - p.y0; });
    axes.y = halvingLine(
        plates, [](const Plate& p) { return p.y0; }, [](const Plate& p) { return p.y1; },
        [](const Plate& p) { return p.z1 - p.z0; });
    // An axis that rounding alone puts off the centroid of a symmetric shape lies on it.
    if (std::abs(axes.y) < 1e-12 * size) axes.y = 0;
    if (std::abs(axes.z) < 1e-12 * size) axes.z = 0;
    return axes;
}

std::vector<FiberCell> plateCells(const Plate& p, const PlasticAxes& axes) {
    const std::vector<double> ys = cellEdges(p.y0, p.y1, p.columns, axes.y);
    const std::vector<double> zs = cellEdges(p.z0, p.z1, p.rows, axes.z);
    std::vector<FiberCell> cells;
    for (size_t j = 1; j < zs.size(); ++j)
        for (size_t k = 1; k < ys.size(); ++k)
            cells.push_back({ys[k - 1], ys[k], zs[j - 1], zs[j]});
    return cells;
}

std::vector<FiberCell> plateCells(const std::vector<Plate>& plates) {
    const PlasticAxes axes = plasticAxes(plates);
    std::vector<FiberCell> cells;
    for (const Plate& p : plates) {
        const std::vector<FiberCell> own = plateCells(p, axes);
        cells.insert(cells.end(), own.begin(), own.end());
    }
    return cells;
}

long long plateCellCount(const std::vector<Plate>& plates) {
    const PlasticAxes axes = plasticAxes(plates);
    long long count = 0;
    for (const Plate& p : plates)
        count += cellsAlong(p.y0, p.y1, p.columns, axes.y) * cellsAlong(p.z0, p.z1, p.rows, axes.z);
    return count;
}

void plateShapeProperties(TSECTION& s) {
    s.A = s.B2 = s.B3 = s.S2 = s.S3 = s.T = 0;
    const std::vector<Plate> plates = shapePlates(s);
    if (plates.empty()) return;
    for (const Plate& p : plates) {
        const double b = p.y1 - p.y0, h = p.z1 - p.z0, a = b * h;
        const double y = (p.y0 + p.y1) / 2, z = (p.z0 + p.z1) / 2;
        s.A += a;
        s.B2 += h * b * b * b / 12 + a * y * y;
        s.B3 += b * h * h * h / 12 + a * z * z;
    }
    const Dimensions d = dimensionsOf(s);
    const double tw3 = d.tw * d.tw * d.tw, tf3 = d.tf * d.tf * d.tf;
    // Webs (at the full depth) and flanges (at their outside width), as SAP2000 counts them.
    double webs = 1, flanges = 1, flangeWidth = d.t2;
    switch (s.SHAPE) {
        case CHANNEL:
            flanges = 2;
            break;
        case DOUBLE_ANGLE:
            webs = 2, flanges = 2, flangeWidth = partWidth(d);
            break;
        case DOUBLE_CHANNEL:
            webs = 2, flanges = 4, flangeWidth = partWidth(d);
            break;
        default:
            break;
    }
    s.S2 = 5.0 / 6.0 * webs * d.t3 * d.tw;
    s.S3 = 5.0 / 6.0 * flanges * flangeWidth * d.tf;
    s.T = (webs * d.t3 * tw3 + flanges * flangeWidth * tf3) / 3;
}

}  // namespace kavrin
