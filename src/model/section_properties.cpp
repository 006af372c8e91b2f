/*
 * Works out the stiffness properties and the fibre layout of each frame section from its shape and
 * dimensions. The formulas fill in area, inertias, shear areas and torsion constant first, and
 * values stated in the input then replace them one by one. Fibre layouts are separate: they read
 * the dimensions, the grid and bar counts and the bar areas, never the computed properties. Each
 * layout is sized by a count made beforehand, so the counting function and the loops that place
 * fibres must change together.
 */
#include "model/section_properties.h"

#include "model/errors.h"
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
        // Comes before the allocation, so a section over the limit throws with its old fibres
        // still in place.
        checkFiberCount(section);
        section_.FIBER.assign(size_t(count) + 1, TFIBER{});
        section_.NFIB = 0;
    }
    void add(double y, double z, double area, int material) {
        section_.FIBER[size_t(++section_.NFIB)] = TFIBER{y, z, area, material};
    }

private:
    TSECTION& section_;
};

// Position K (1-based) of N bars spread from corner to corner of a row from Y0 to -Y0;
// a single bar stands in the middle of the row.
double cornerToCorner(double y0, double rowWidth, int k, int n) {
    // With one bar the division below would be by n - 1 = 0. Three bars with y0 = -150 and a row
    // width of 300 stand at -150, 0 and 150.
    if (n == 1) return 0;
    return y0 + (k - 1) * rowWidth / (n - 1);
}

void rectangleFibers(TSECTION& s, int rebar) {
    const double D = s.T1, W = s.T2, c = s.AS1;
    const int FX = s.FX, FY = s.FY, NX = s.NX, NY = s.NY;
    FiberTable table(s, fiberCount(s));

    // Fibres sit at the centres of equal cells: W = 400 and FX = 4 give y = -150, -50, 50 and 150.
    // A count of 0 skips the loop, so no division by it takes place.
    for (int j = 1; j <= FY; ++j)
        for (int k = 1; k <= FX; ++k)
            table.add(-W / 2 + W / (2 * FX) + (k - 1) * W / FX,
                      -D / 2 + D / (2 * FY) + (j - 1) * D / FY, (W / FX) * (D / FY), s.MAT);

    // Bar rows lie the distance c inside the edges; y0 is the negative end of a row and z0 the
    // positive side.
    const double y0 = -(W / 2 - c), z0 = D / 2 - c, rowWidth = W - 2 * c;
    // Layout 1 has one row on each side in z, with ASX shared by the NX bars and ASY by the NY
    // bars. Layout 2 has bars on all four sides, and ASX and ASY are each the area of one row, so
    // the total is 2 * ASX + 2 * ASY.
    if (s.FIBTY == 1) {
        for (int k = 1; k <= NX; ++k)
            table.add(cornerToCorner(y0, rowWidth, k, NX), z0, s.ASX / NX, rebar);
        for (int k = 1; k <= NY; ++k)
            table.add(cornerToCorner(y0, rowWidth, k, NY), -z0, s.ASY / NY, rebar);
    } else if (s.FIBTY == 2) {
        for (int k = 1; k <= NX; ++k)
            table.add(cornerToCorner(y0, rowWidth, k, NX), -z0, s.ASX / NX, rebar);
        for (int k = 1; k <= NX; ++k)
            table.add(cornerToCorner(y0, rowWidth, k, NX), z0, s.ASX / NX, rebar);
        // The side rows leave out the corners, which the X rows already hold.
        for (int k = 1; k <= NY; ++k)
            table.add(y0, -z0 + k * (D - 2 * c) / (NY + 1), s.ASY / NY, rebar);
        for (int k = 1; k <= NY; ++k)
            table.add(-y0, -z0 + k * (D - 2 * c) / (NY + 1), s.ASY / NY, rebar);
    }
}

void iShapeFibers(TSECTION& s) {
    const double D = s.T1, BF = s.T2, TF = s.T3, TW = s.T4;
    const int FX = s.FX, FY = s.FY;
    FiberTable table(s, fiberCount(s));
    // Each flange is a single layer of FX strips at mid-thickness; the web below is a single
    // column of FY pieces.
    for (int k = 1; k <= FX; ++k)
        table.add(-BF / 2 + BF / (2 * FX) + (k - 1) * BF / FX, -(D / 2 - TF / 2), BF * TF / FX,
                  s.MAT);
    for (int k = 1; k <= FX; ++k)
        table.add(-BF / 2 + BF / (2 * FX) + (k - 1) * BF / FX, +(D / 2 - TF / 2), BF * TF / FX,
                  s.MAT);
    // Clear height between the flanges, so that web fibres do not cover flange area again.
    const double h = D - 2 * TF;
    for (int k = 1; k <= FY; ++k)
        table.add(0, -D / 2 + TF + h / (2 * FY) + (k - 1) * h / FY, h * TW / FY, s.MAT);
}

// Degrees to radians, computed once so that every ring uses the same factor.
const double DEG = PI / 180;

void pipeFibers(TSECTION& s) {
    // r is the radius of the wall's middle line: D = 200 and t = 10 give 95.
    const double D = s.T1, t = s.T2, r = D / 2 - t / 2;
    const int FX = s.FX;
    FiberTable table(s, fiberCount(s));
    for (int k = 1; k <= FX; ++k) {
        // The first fibre lies on the positive y axis; FX = 4 gives 0, 90, 180 and 270 degrees,
        // each with a quarter of the wall's area.
        const double angle = (k - 1) * 360.0 / FX * DEG;
        table.add(r * std::cos(angle), r * std::sin(angle), PI / 4 * (sq(D) - sq(D - 2 * t)) / FX,
                  s.MAT);
    }
}

void circleFibers(TSECTION& s, int rebar) {
    const double D = s.T2, c = s.AS1;
    const int FX = s.FX, FY = s.FY, NX = s.NX;
    FiberTable table(s, fiberCount(s));
    for (int j = 1; j <= FY; ++j) {
        // A ring's fibres lie midway between its inner and outer radius; the sum of two diameters
        // is therefore divided by 4. With D = 400 and FY = 2 the outer ring runs from 200 to 400,
        // so r = 150.
        const double dIn = D * (j - 1) / FY, dOut = D * j / FY, r = (dIn + dOut) / 4;
        for (int k = 1; k <= FX; ++k) {
            const double angle = (k - 1) * 360.0 / FX * DEG;
            table.add(r * std::cos(angle), r * std::sin(angle),
                      (3.14 * sq(dOut) / 4 - 3.14 * sq(dIn) / 4) / FX, s.MAT);
        }
    }
    const double r = D / 2 - c;
    for (int k = 1; k <= NX; ++k) {
        const double angle = (k - 1) * 360.0 / NX * DEG;
        table.add(r * std::cos(angle), r * std::sin(angle), s.ASX / NX, rebar);
    }
}

}  // namespace

// Must give the number of fibres the builders above add, case by case. placed() returns long long,
// so the product of two large counts does not overflow int, and it turns negative counts into 0,
// just as the loops do.
long long fiberCount(const TSECTION& s) {
    switch (s.SHAPE) {
        case RECTANGLE: {
            const long long grid = placed(s.FX) * placed(s.FY);
            if (s.FIBTY == 1) return grid + placed(s.NX) + placed(s.NY);
            if (s.FIBTY == 2) return grid + 2 * placed(s.NX) + 2 * placed(s.NY);
            return grid;
        }
        case I_SHAPE:
            return 2 * placed(s.FX) + placed(s.FY);
        case PIPE:
            return placed(s.FX);
        case CIRCLE:
            return placed(s.FX) * placed(s.FY) + placed(s.NX);
        default:
            return 0;
    }
}

void checkFiberCount(const TSECTION& section) {
    const long long count = fiberCount(section);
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
            default:
                // An unknown shape has no formulas: without stated values the section is left
                // untouched, G included; with some, only those are replaced.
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
        // Sections skipped here keep whatever fibre table they already had.
        if (!needsFiberSection(s.TY)) continue;
        switch (s.SHAPE) {
            case RECTANGLE:
                rectangleFibers(s, settings.REBAR_MAT);
                break;
            case I_SHAPE:
                iShapeFibers(s);
                break;
            case PIPE:
                pipeFibers(s);
                break;
            case CIRCLE:
                circleFibers(s, settings.REBAR_MAT);
                break;
            default:
                break;  // boxes and unknown shapes get no fibres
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
