#include "model/section_properties.h"

#include "model/confinement.h"
#include "model/errors.h"
#include "model/material_models.h"
#include "model/section_bars.h"
#include "model/section_shapes.h"
#include "model/type_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrin {

namespace {

constexpr double PI = std::numbers::pi;

// Powers as the formulas write them, each evaluated on its own before it takes part in a product.
double sq(double x) {
    return x * x;
}
double cube(double x) {
    return x * x * x;
}
double pow4(double x) {
    return x * x * x * x;
}

// Torsion constant of a rectangle with half sides a >= b; 0 when the rectangle has no size.
double Trect(double a, double b) {
    // A zero long half side would divide by zero below. For a = b = 1 the formula gives 5.333 -
    // 3.36 * 11/12 = 2.253.
    if (a == 0) return 0;
    return a * cube(b) * (16.0 / 3.0 - 3.36 * (b / a) * (1 - pow4(b) / (12 * pow4(a))));
}

void rectangleProperties(TSECTION& s) {
    const double D = s.T1, W = s.T2;
    s.A = D * W;
    s.B2 = D * cube(W) / 12;
    s.B3 = W * cube(D) / 12;
    s.S2 = 5.0 / 6.0 * D * W;
    s.S3 = 5.0 / 6.0 * D * W;
    // Trect() needs the longer half side first, whichever way the section stands.
    s.T = Trect(std::max(D, W) / 2, std::min(D, W) / 2);
}

void iShapeProperties(TSECTION& s) {
    const double D = s.T1, BF = s.T2, TF = s.T3, TW = s.T4;
    s.A = (D - 2 * TF) * TW + 2 * TF * BF;
    // The web's own inertia plus two flanges of TF * BF^3 / 12 each, hence the division by 6.
    s.B2 = D * cube(TW) / 12 + TF * cube(BF) / 6;
    s.B3 = 2 * BF * TF * sq(D / 2 - TF / 2) + TW * cube(D) / 12;
    s.S2 = 5.0 / 6.0 * D * TW;
    s.S3 = 5.0 / 3.0 * BF * TF;
    s.T = (D * cube(TW) + 2 * BF * cube(TF)) / 3;
}

void boxProperties(TSECTION& s) {
    const double D = s.T1, B = s.T2, TF = s.T3, TW = s.T4;
    s.A = 2 * (D - 2 * TF) * TW + 2 * TF * B;
    s.B2 = 2 * D * TW * sq(B / 2 - TW / 2) + 2 * TF * cube(B) / 12;
    s.B3 = 2 * B * TF * sq(D / 2 - TF / 2) + 2 * TW * cube(D) / 12;
    s.S2 = 2 * D * TW;
    s.S3 = 2 * B * TF;
    // Sum of length over thickness for one flange and one web, half of the way round the box. A
    // wall without thickness, or a box without size, ends in T = 0 instead of a division by zero.
    const double wallTerms = TF == 0 || TW == 0 ? 0 : B / TF + D / TW;
    s.T = wallTerms == 0 ? 0 : 2 * sq(D) * sq(B) / wallTerms;
}

void pipeProperties(TSECTION& s) {
    const double D = s.T1, t = s.T2, d = D - 2 * t;
    s.A = PI / 4 * (sq(D) - sq(d));
    s.B2 = PI / 64 * (pow4(D) - pow4(d));
    s.B3 = s.B2;
    s.S2 = s.A;
    s.S3 = s.A;
    s.T = PI / 2 * (pow4(D / 2) - pow4(d / 2));
}

void circleProperties(TSECTION& s) {
    const double D = s.T1;
    s.A = 3.14 * sq(D) / 4;
    s.B2 = 3.14 * pow4(D) / 64;
    s.B3 = s.B2;
    s.S2 = 0.9 * s.A;
    s.S3 = 0.9 * s.A;
    s.T = Trect(D / 2, D / 2);
}

bool hasGivenProperties(const TSECTION& s) {
    return s.givenA || s.givenB2 || s.givenB3 || s.givenT || s.givenS2 || s.givenS3;
}

// The properties the file states win over those of the idealised shape (fillets, rounded
// corners and catalogue values are in them).
void applyGivenProperties(TSECTION& s) {
    // Each property is replaced on its own. Shear areas derived from the area, as for a pipe, have
    // already been computed by now, so a given A does not change them.
    s.A = s.givenA.value_or(s.A);
    s.B2 = s.givenB2.value_or(s.B2);
    s.B3 = s.givenB3.value_or(s.B3);
    s.T = s.givenT.value_or(s.T);
    s.S2 = s.givenS2.value_or(s.S2);
    s.S3 = s.givenS3.value_or(s.S3);
}

// Number of items a count places: a count of 0 or less places none.
long long placed(int count) {
    return std::max(count, 0);
}

// Fibres appended one after the other from index 1.
class FiberTable {
public:
    FiberTable(TSECTION& section, long long count) : section_(section) {
        section_.FIBER.clear();
        section_.FIBER.reserve(size_t(count) + 1);
        section_.FIBER.emplace_back();
        section_.NFIB = 0;
    }
    void add(double y, double z, double area, int material) {
        section_.FIBER.push_back(TFIBER{y, z, area, material});
        ++section_.NFIB;
    }

private:
    TSECTION& section_;
};

// COLUMNS by ROWS fibres of MATERIAL over the rectangle from (Y0, Z0) to (Y1, Z1), row by row
// from the bottom, each row from the left.
void addGrid(FiberTable& table, double y0, double y1, double z0, double z1, int columns, int rows,
             int material) {
    const double w = y1 - y0, d = z1 - z0;
    for (int j = 1; j <= rows; ++j)
        for (int k = 1; k <= columns; ++k)
            table.add(y0 + w / (2 * columns) + (k - 1) * w / columns,
                      z0 + d / (2 * rows) + (j - 1) * d / rows, (w / columns) * (d / rows),
                      material);
}

void addBars(FiberTable& table, const TSECTION& s, const FiberMaterials& m) {
    if (!m.bars) return;
    for (const Bar& bar : sectionBars(s))
        table.add(bar.y, bar.z, bar.area, m.bar);
}

void rectangleFibers(TSECTION& s, const FiberMaterials& m) {
    const double D = s.T1, W = s.T2;
    FiberTable table(s, fiberCount(s, m));
    if (!m.core) {
        addGrid(table, -W / 2, W / 2, -D / 2, D / 2, s.FX, s.FY, s.MAT);
    } else {
        // The core inside the hoops' centre line, then the cover around it: the bottom and top
        // strips across the whole width, the side strips between them.
        const double c = hoopCentreOffset(s);
        addGrid(table, -W / 2 + c, W / 2 - c, -D / 2 + c, D / 2 - c, s.FX, s.FY, m.coreMaterial);
        addGrid(table, -W / 2, W / 2, -D / 2, -D / 2 + c, s.FX, 1, s.MAT);
        addGrid(table, -W / 2, W / 2, D / 2 - c, D / 2, s.FX, 1, s.MAT);
        addGrid(table, -W / 2, -W / 2 + c, -D / 2 + c, D / 2 - c, 1, s.FY, s.MAT);
        addGrid(table, W / 2 - c, W / 2, -D / 2 + c, D / 2 - c, 1, s.FY, s.MAT);
    }
    addBars(table, s, m);
}

void plateShapeFibers(TSECTION& s) {
    const std::vector<FiberCell> cells = plateCells(shapePlates(s));
    FiberTable table(s, (long long)cells.size());
    for (const FiberCell& cell : cells)
        table.add(cell.y(), cell.z(), cell.area(), s.MAT);
}

// Degrees to radians, computed once so that every ring uses the same factor.
const double DEG = PI / 180;

// The fibres of a pipe lie half a step off the axes, so that none stands on an axis of
// symmetry where it would add nothing to the plastic modulus.
void pipeFibers(TSECTION& s) {
    const double D = s.T1, t = s.T2, r = D / 2 - t / 2;
    const int FX = s.FX;
    FiberTable table(s, placed(FX));
    for (int k = 1; k <= FX; ++k) {
        const double angle = (k - 0.5) * 360.0 / FX * DEG;
        table.add(r * std::cos(angle), r * std::sin(angle), PI / 4 * (sq(D) - sq(D - 2 * t)) / FX,
                  s.MAT);
    }
}

// RINGS rings of COUNT fibres of MATERIAL between the diameters FROM and TO, innermost first.
void addRings(FiberTable& table, double from, double to, int count, int rings, int material) {
    for (int j = 1; j <= rings; ++j) {
        const double dIn = from + (to - from) * (j - 1) / rings;
        const double dOut = from + (to - from) * j / rings, r = (dIn + dOut) / 4;
        for (int k = 1; k <= count; ++k) {
            const double angle = (k - 1) * 360.0 / count * DEG;
            table.add(r * std::cos(angle), r * std::sin(angle),
                      (3.14 * sq(dOut) / 4 - 3.14 * sq(dIn) / 4) / count, material);
        }
    }
}

void circleFibers(TSECTION& s, const FiberMaterials& m) {
    const double D = s.T2;
    FiberTable table(s, fiberCount(s, m));
    if (!m.core) {
        addRings(table, 0, D, s.FX, s.FY, s.MAT);
    } else {
        const double core = D - 2 * hoopCentreOffset(s);
        addRings(table, 0, core, s.FX, s.FY, m.coreMaterial);
        addRings(table, core, D, s.FX, 1, s.MAT);
    }
    addBars(table, s, m);
}

// The material of a core that CORE_MAT asks for, or nothing when the core is the cover's.
std::optional<int> separateCoreMaterial(const Model& model, const TSECTION& s) {
    if (s.CORE_MAT == 0 || s.CORE_MAT == s.MAT) return std::nullopt;
    if (s.CORE_MAT == kConfinedCore) {
        if (!confinedCoreMaterial(model, s)) return std::nullopt;
        return kConfinedCore;
    }
    return s.CORE_MAT;
}

}  // namespace

long long fiberCount(const TSECTION& s, const FiberMaterials& m) {
    const long long bars = m.bars ? sectionBarCount(s) : 0;
    const long long grid = placed(s.FX) * placed(s.FY);
    switch (s.SHAPE) {
        case RECTANGLE:
            return grid + (m.core ? 2 * placed(s.FX) + 2 * placed(s.FY) : 0) + bars;
        case CIRCLE:
            return grid + (m.core ? placed(s.FX) : 0) + bars;
        case PIPE:
            return placed(s.FX);
        default:
            return isPlateShape(s.SHAPE) ? plateCellCount(shapePlates(s)) : 0;
    }
}

bool isConcrete(const TMAT& material) {
    return material.DESIGN == DesignType::Concrete || isConcreteModel(material.TY);
}

FiberMaterials fiberMaterials(const Model& model, const Settings& settings, const TSECTION& s) {
    FiberMaterials m;
    m.main = s.MAT;
    const bool reinforced = (s.SHAPE == RECTANGLE || s.SHAPE == CIRCLE) &&
                            model.MATS.contains(s.MAT) && isConcrete(model.MATS[s.MAT]);
    if (!reinforced) return m;
    m.bars = true;
    m.bar = s.REBAR_MAT > 0 ? s.REBAR_MAT : settings.REBAR_MAT;
    if (auto core = separateCoreMaterial(model, s)) {
        m.core = true;
        m.coreMaterial = *core;
    }
    return m;
}

void checkFiberCount(const TSECTION& section, const FiberMaterials& materials) {
    const long long count = fiberCount(section, materials);
    if (count > kMostFibers)
        throw CommandError("section " + section.NAME + " asks for " + std::to_string(count) +
                           " fibres, more than the " + std::to_string(kMostFibers) +
                           " a section can hold in memory: lower FX, FY, NX or NY");
}

void FORM_NUMSEC(Model& model, const Settings& settings) {
    for (int f = 1; f <= model.NFRAME(); ++f)
        model.FRAMES[f].NSEG = settings.NUM_INTGR_PTS;
}

void CAL_FRAME_SEC(Model& model) {
    for (int k = 1; k <= model.NSECTION(); ++k) {
        TSECTION& s = model.SECTIONS[k];
        switch (s.SHAPE) {
            case RECTANGLE:
                rectangleProperties(s);
                break;
            case I_SHAPE:
                iShapeProperties(s);
                break;
            case BOX:
                boxProperties(s);
                break;
            case PIPE:
                pipeProperties(s);
                break;
            case CIRCLE:
                circleProperties(s);
                break;
            case CHANNEL:
            case TEE:
            case ANGLE:
            case DOUBLE_ANGLE:
            case DOUBLE_CHANNEL:
                plateShapeProperties(s);
                break;
            default:
                if (!hasGivenProperties(s)) continue;
                break;
        }
        applyGivenProperties(s);
        s.G = model.MATS.atOrZero(s.MAT).G;
    }
}

void CAL_FIBER_SECTION(Model& model, const Settings& settings) {
    for (int k = 1; k <= model.NSECTION(); ++k) {
        TSECTION& s = model.SECTIONS[k];
        if (!needsFiberSection(s.TY)) continue;
        if (auto problem = shapeProblem(s))
            throw CommandError("section " + s.NAME + ": " + *problem);
        const FiberMaterials materials = fiberMaterials(model, settings, s);
        checkFiberCount(s, materials);
        switch (s.SHAPE) {
            case RECTANGLE:
                rectangleFibers(s, materials);
                break;
            case PIPE:
                pipeFibers(s);
                break;
            case CIRCLE:
                circleFibers(s, materials);
                break;
            default:
                if (isPlateShape(s.SHAPE)) {
                    plateShapeFibers(s);
                } else {
                    // No layout: the script gives the section an elastic section instead.
                    s.FIBER.assign(1, TFIBER{});
                    s.NFIB = 0;
                }
                break;
        }
    }
}

// No step reads what another writes. A section with too many fibres throws in the last step, when
// the properties of all sections are already set.
void computeSections(Model& model, const Settings& settings) {
    FORM_NUMSEC(model, settings);
    CAL_FRAME_SEC(model);
    CAL_FIBER_SECTION(model, settings);
}

}  // namespace kavrin
