// The steel shapes made of plates: I-shapes, boxes, channels, tees, angles, double angles and
// double channels. Each is laid out as rectangular plates about its centroid, and its fibres are
// cells of those plates: the section properties, the fibre table and the preview all come from
// here, so that what is drawn is what is written.
//
// Coordinates are those of the fibre table: y across the width (T2, SAP2000's t2) and z along the
// depth (T1, t3), z up. The dimensions are SAP2000's: T1 t3 the outside depth, T2 t2 the outside
// width (of both parts of a double shape, gap included), T3 tf the flange thickness (of an
// angle, the horizontal leg's), T4 tw the web thickness (of an angle, the vertical leg's), T5 dis
// the gap between the backs of a double shape. As SAP2000 draws them, a channel has its web on
// the left, a tee its flange on top, an angle its vertical leg on the left and its horizontal leg
// at the bottom; a double angle or channel is two of them back to back, the right one mirrored.
#pragma once

#include "model/model.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrin {

// One plate: its extent, and how many cells it is divided into across y and along z (one through
// its thickness).
struct Plate {
    double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    int columns = 1, rows = 1;
};

// One fibre cell: a rectangle whose fibre stands at its centre and carries its area.
struct FiberCell {
    double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    double y() const { return (y0 + y1) / 2; }
    double z() const { return (z0 + z1) / 2; }
    double area() const { return (y1 - y0) * (z1 - z0); }
};

// Whether SHAPE is one of the plate shapes (I-shape, box, channel, tee, angle, double angle,
// double channel).
bool isPlateShape(int SHAPE);

// The first reason SECTION's dimensions do not make its shape ("the flange thickness tf (250)
// must be less than the depth t3 (200)"), for the plate shapes and pipes; nothing when they do,
// and for every other shape.
std::optional<std::string> shapeProblem(const TSECTION& section);

// The plates of SECTION about its centroid, in the order its fibres are written: flanges and
// horizontal legs first (FX cells across each), then webs, stems and vertical legs (FY cells
// along each). A count of 0 or less lays no cell on its plates. Empty for the other shapes and
// for dimensions that do not make the shape (shapeProblem()).
std::vector<Plate> shapePlates(const TSECTION& section);

// The cells of PLATES, plate after plate, each plate's rows from the bottom and each row from the
// left. A cell that one of the two plastic neutral axes of the plates crosses is split there:
// every fibre then lies wholly on one side of either axis, so that the fibres give the plastic
// moduli of the plates exactly, and no fibre lies on an axis of symmetry.
std::vector<FiberCell> plateCells(const std::vector<Plate>& plates);

// Number of cells plateCells() makes of PLATES.
long long plateCellCount(const std::vector<Plate>& plates);

// Where the plates' plastic neutral axes lie (the lines that halve their area): across z (for
// bending about the horizontal axis, the strong axis of an I-shape) and across y.
struct PlasticAxes {
    double y = 0, z = 0;
};
PlasticAxes plasticAxes(const std::vector<Plate>& plates);

// The cells of one PLATE of a shape whose plastic axes are AXES: its part of plateCells().
std::vector<FiberCell> plateCells(const Plate& plate, const PlasticAxes& axes);

// The elastic properties of the shapes beyond the I-shape and the box (whose formulas are
// CAL_FRAME_SEC's own): A, B2 (I22, about the vertical axis) and B3 (I33, about the horizontal
// axis) from the plates; the shear areas S2 (along the depth: 5/6 of the webs, stems and vertical
// legs at the full depth) and S3 (across: 5/6 of the flanges and horizontal legs at their outside
// width), as CAL_FRAME_SEC takes them for an I-shape; and T, the torsion constant of an open
// section, the sum of b·t³/3 over its parts. All 0 for dimensions that do not make the shape.
void plateShapeProperties(TSECTION& section);

}  // namespace kavrin
