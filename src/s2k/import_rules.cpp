/*
 * Derives the fields of model records from values already read, and reports nothing itself: a
 * function that meets an unusable value returns false or a warning text, and passing that on is
 * left to the caller. Sections need a fixed order: sectionStartValues reads the units and
 * materials from the model, startSection writes the defaults, and setSectionShape then replaces
 * some of them. The functions for frames, shells and rigid links look up other tables by number,
 * so those tables must be filled first.
 */
#include "s2k/import_rules.h"

#include "model/diaphragm_ties.h"
#include "model/length_unit.h"
#include "model/local_axes.h"
#include "model/errors.h"
#include "model/section_shapes.h"
#include "model/stress_unit.h"

#include <cmath>

namespace kavrin {

double roundToTenth(double value) {
    // In the default rounding mode 12.25 becomes 122.5, then 122, giving 12.2, while 12.75 becomes
    // 127.5, then 128, giving 12.8.
    return std::nearbyint(value * 10) / 10;
}

int elementTypeOfName(std::string_view name) {
    // front() is undefined on an empty view, so this test has to come before the switch.
    if (name.empty()) return ELASTIC_BEAM_COLUMN;
    switch (name.front()) {
        case 'E':
            return ELASTIC_BEAM_COLUMN;
        case 'N':
            return NONLINEAR_BEAM_COLUMN;
        case 'D':
            return DISP_BEAM_COLUMN;
        case 'H':
            return BEAM_WITH_HINGE;
        case 'T':
            return TRUSS;
        case 'C':
            return COROT_TRUSS;
        case 'R':
            return RIGID_BEAM;
        default:
            return ELASTIC_BEAM_COLUMN;
    }
}

namespace {

// The first material of DESIGN type, or 0.
int firstOfDesign(const Model& model, DesignType design) {
    // Tables count from 1, which leaves 0 free to mean that no material matches; the lowest number
    // wins.
    for (int m = 1; m <= model.NMAT(); ++m)
        if (model.MATS[m].DESIGN == design) return m;
    return 0;
}

}  // namespace

SectionStartValues sectionStartValues(const Model& model) {
    SectionStartValues values;
    // The defaults of the struct are in mm and MPa. Lengths are divided by this factor and areas
    // by its square: in a metre model (1000) the cover 35 becomes 0.035 and a bar area of 1000
    // becomes 0.001. An unknown unit gives 1 and changes nothing.
    const double mm = millimetresPerUnit(model.lengthUnit).value_or(1);
    values.AS1 /= mm;
    values.ASX /= mm * mm;
    values.ASY /= mm * mm;
    values.HOOP_AREA /= mm * mm;
    values.HOOP_S /= mm;
    values.HOOP_FY *= stressPerMPa(model);
    values.REBAR_MAT = firstOfDesign(model, DesignType::Rebar);
    if (values.REBAR_MAT == 0) values.REBAR_MAT = firstOfDesign(model, DesignType::Steel);
    return values;
}

void startSection(TSECTION& section, std::string name, int j, const SectionStartValues& start) {
    section.NAME = std::move(name);
    section.COLOR = sectionPaletteColour(j);
    // Reads section.NAME because the parameter was moved from above and no longer holds the name.
    section.TY = elementTypeOfName(section.NAME);
    // These counts suit a shape without special needs; calling startSection after setSectionShape
    // would undo the counts of pipes and circles.
    section.FX = 5;
    section.FY = 5;
    section.NX = 5;
    section.NY = 5;
    section.AS1 = start.AS1;
    section.ASX = start.ASX;
    section.ASY = start.ASY;
    section.FIBTY = 2;
    section.GEO_TRANSF = 1;
    section.REBAR_MAT = start.REBAR_MAT;
    section.CORE_MAT = 0;
    section.HOOP_AREA = start.HOOP_AREA;
    section.HOOP_S = start.HOOP_S;
    section.HOOP_FY = start.HOOP_FY;
    section.HOOP_LEGS_2 = 2;
    section.HOOP_LEGS_3 = 2;
    section.HOOP_SPIRAL = 0;
}

// Dimensions that the shape does not use keep their former values in the section; they are not
// cleared.
void setSectionShape(TSECTION& section, int shape, const SectionDimensions& d) {
    section.SHAPE = shape;
    section.T1 = d.T1;
    switch (shape) {
        case RECTANGLE:
            section.T2 = d.T2;
            break;
        case I_SHAPE:
            section.T2 = d.T2;
            section.T3 = d.T3;
            section.T4 = d.T4;
            section.T5 = d.T5;
            section.T6 = d.T6;
            break;
        case BOX:
        case CHANNEL:
        case TEE:
        case ANGLE:
            section.T2 = d.T2;
            section.T3 = d.T3;
            section.T4 = d.T4;
            break;
        case DOUBLE_ANGLE:
        case DOUBLE_CHANNEL:
            section.T2 = d.T2;
            section.T3 = d.T3;
            section.T4 = d.T4;
            section.T5 = d.T5;  // the gap between the two parts
            break;
        case PIPE:
            section.T2 = d.T2;
            // Only FX changes for a pipe; the other three counts stay as startSection set them.
            section.FX = 20;
            break;
        case CIRCLE:
            section.T2 = d.T1;  // a circle has one diameter
            section.FX = 12;
            section.FY = 5;
            section.NX = 12;
            section.NY = 0;
            break;
        default:
            break;
    }
    // Placed after the switch so that shapes without a case get hinge lengths too.
    section.LPI = section.T1;
    section.LPJ = section.T1;
}

std::optional<std::string> sectionShapeWarning(const TSECTION& section) {
    auto problem = shapeProblem(section);
    if (!problem) return std::nullopt;
    return "frame section " + section.NAME + ": " + *problem +
           "; its fibre section will be refused";
}

std::string shapeWithoutFibresWarning(const TSECTION& section, std::string_view shape) {
    return "frame section " + section.NAME + " has the shape " + quoteWord(shape) +
           ", which has no fibres: it keeps the properties the file gives, and a fibre element "
           "type gets an elastic section of them";
}

bool setShearModulus(TMAT& material) {
    // Exactly -1 is the one value that makes the divisor below zero. With E = 200000 and U = 0.25,
    // G is 200000 / 2 / 1.25 = 80000.
    if (material.U == -1) {
        material.G = 0;
        return false;
    }
    material.G = material.E / 2 / (material.U + 1);
    return true;
}

std::string shearModulusWarning(const TMAT& material) {
    return "material " + material.NAME +
           " has a Poisson's ratio of -1; its shear modulus is set to 0";
}

void startShellSection(TAREASEC& section, int k) {
    section.COLOR = sectionPaletteColour(k);
    // Type 1 is the one countShellsOfShellType counts.
    section.TY = 1;
    section.NON_TY = 0;
}

bool orientFrame(const Model& model, TFRAME& frame, LocalAxes& axes) {
    const TNODE& ni = model.NODES[frame.I];
    const TNODE& nj = model.NODES[frame.J];
    if (ni.X == nj.X && ni.Y == nj.Y && ni.Z == nj.Z) {
        // Rigid links between coincident joints are legitimate, but have no axis.
        frame.TX = 0;
        frame.TY = 0;
        frame.TZ = 1;
        return false;
    }
    axes.CAL_TRANSF(ni.X, ni.Y, ni.Z, nj.X, nj.Y, nj.Z, frame.ANG, frame.TX, frame.TY, frame.TZ);
    return true;
}

std::string coincidentFrameWarning(const std::string& label) {
    return "frame " + label +
           " joins two joints at the same point; its orientation is set to (0, 0, 1)";
}

void setSolidCorners(TSOLID& solid, const int (&c)[8]) {
    solid.P1 = c[0];
    solid.P2 = c[1];
    // The array counts from 0, so c[2] is the file's third corner. A face listed as 11, 12, 13, 14
    // is stored as P1 = 11, P2 = 12, P3 = 14, P4 = 13.
    solid.P4 = c[2];
    solid.P3 = c[3];
    solid.P5 = c[4];
    solid.P6 = c[5];
    solid.P8 = c[6];
    solid.P7 = c[7];
}

void countShellsOfShellType(Model& model) {
    // Starts from zero, so a repeated call does not count shells twice.
    model.NSHELL_TY1 = 0;
    for (int s = 1; s <= model.NSHELL(); ++s)
        if (model.AREASECS[model.SHELLS[s].SECNUM].TY == 1) ++model.NSHELL_TY1;
}

double evenSpanIntensity(double a, double b, double c, double d) {
    // Keeps the total load: 10 to 20 over 0.25 to 0.75 of the span gives 0.5 * 0.5 * 30 = 7.5 over
    // all of it.
    return (b - a) * 0.5 * (c + d);
}

void linkRigidBeams(Model& model) {
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        if (model.SECTIONS[frame.SECNUM].TY != RIGID_BEAM) continue;
        // A frame's MASTER is an end number, a node's MASTER a node number: for a frame from 4 to
        // 9, MASTER 2 makes node 4 follow node 9. Other values link nothing.
        if (frame.MASTER == 2) model.NODES[frame.I].MASTER = frame.J;
        if (frame.MASTER == 1) model.NODES[frame.J].MASTER = frame.I;
    }
}

std::string tiedRestraintMessage(const std::string& joint, const std::array<int, 7>& named) {
    return joint + " is restrained in " + tiedRestraintNames(named) +
           ", which its rigid diaphragm ties to the diaphragm's master: the script restrains the "
           "master instead";
}

}  // namespace kavrin
