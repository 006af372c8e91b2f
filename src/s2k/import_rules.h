// Rules that the importers of both S2K layouts share: how the model's records follow from what a
// file gives. The version 6 block readers and the table readers call these, so that a model reads
// the same whichever layout it was saved in.
#pragma once

#include "model/length_unit.h"
#include "model/local_axes.h"
#include "model/model.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrin {

// Coordinates of millimetre (and unit-less) models are kept to one decimal place: the value
// times 10 rounded to the nearest integer, halves to the even neighbour, divided by 10.
double roundToTenth(double value);

// Element type from the first letter of a section name (case-sensitive): E elastic, N nonlinear,
// D displacement-based, H beam with hinges, T truss, C corotational truss, R rigid beam; any
// other letter elastic.
int elementTypeOfName(std::string_view name);

// The starting values of the sections of MODEL (its materials read), in its units (millimetre
// values for an empty or unknown length unit, MPa for an unknown stress unit): the cover
// (35 mm) and the bar area of each bar group (1000 mm2); hoops of one bar of 78.5 mm2 (10 mm)
// every 100 mm with a yield stress of 400 MPa; and the bar material, the model's first material
// of the rebar design type, else its first of the steel type, else 0 (the model-wide setting).
struct SectionStartValues {
    double AS1 = 35;
    double ASX = 1000;
    double ASY = 1000;
    double HOOP_AREA = 78.5;
    double HOOP_S = 100;
    double HOOP_FY = 400;
    int REBAR_MAT = 0;
};
SectionStartValues sectionStartValues(const Model& model);

// Gives section J (its number in SECTIONS) its name, palette colour, element type and the
// starting values of its modelling choices, in a model whose units and materials give START:
// fibre counts FX = FY = NX = NY = 5, FIBTY 2, GEO_TRANSF 1, the core of its own material, two
// hoop legs along each direction and no spiral, and START's values.
void startSection(TSECTION& section, std::string name, int j, const SectionStartValues& start);

// Dimensions T1..T6 of a section, by shape as the model store keeps them.
struct SectionDimensions {
    double T1 = 0, T2 = 0, T3 = 0, T4 = 0, T5 = 0, T6 = 0;
};

// Sets SHAPE and the dimensions it uses, with what the shape adds: a pipe's and a circle's fibre
// counts, a circle's second diameter (T2 = T1), and hinge lengths equal to T1.
void setSectionShape(TSECTION& section, int shape, const SectionDimensions& dimensions);

// The warning for a section whose dimensions do not make its shape, or nothing (its fibre
// section is refused when a script is written): "frame section TEE1: the flange thickness tf
// (250) must be less than the depth t3 (200)".
std::optional<std::string> sectionShapeWarning(const TSECTION& section);

// The warning for a frame section of a shape without fibres (SAP2000's general and
// section-designer sections, and shapes not known here), naming it as the file does.
std::string shapeWithoutFibresWarning(const TSECTION& section, std::string_view shape);

// Sets G of MATERIAL to E / 2 / (1 + U). A Poisson's ratio of -1 leaves it undefined: G is then
// 0 and the result is false (the caller warns with shearModulusWarning).
bool setShearModulus(TMAT& material);
std::string shearModulusWarning(const TMAT& material);

// Gives a shell section read from a file its palette colour (K its number in AREASECS), the
// shell type and the first formulation (ShellMITC4).
void startShellSection(TAREASEC& section, int k);

// Computes the orientation vector of FRAME from its end nodes and ANG. A frame whose two ends are
// at the same point has no axis: it gets (0, 0, 1) and the result is false (the caller warns with
// coincidentFrameWarning, LABEL naming the frame as the file does).
bool orientFrame(const Model& model, TFRAME& frame, LocalAxes& axes);
std::string coincidentFrameWarning(const std::string& label);

// Corners of an eight-node solid as a file lists them (corners 1..8) into P1..P8: the third and
// fourth corner of each face are swapped, so that each face runs around its perimeter.
void setSolidCorners(TSOLID& solid, const int (&corners)[8]);

// NSHELL_TY1: the shells whose shell section is of shell type.
void countShellsOfShellType(Model& model);

// The warning for a restraint that a file puts on freedoms of a diaphragm slave that the
// diaphragm ties to its master (NAMED the freedoms the file restrains; JOINT names the joint).
std::string tiedRestraintMessage(const std::string& joint, const std::array<int, 7>& named);

// Intensity of a distributed load kept as one value: a load running from C to D over the part A
// to B of the span (fractions of it) is spread evenly over the whole span.
double evenSpanIntensity(double a, double b, double c, double d);

// GET_RIGID: the end of every rigid-beam frame that carries releases becomes the slave of the
// other end (MASTER 2: node I follows J; MASTER 1: node J follows I). Later frames win.
void linkRigidBeams(Model& model);

}  // namespace kavrin
