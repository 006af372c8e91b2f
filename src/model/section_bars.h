// The reinforcing bars of a concrete rectangle or circle, where the fibre layout places them: the
// one place that knows the bar rows, read by the fibre table and by the confinement of the core.
#pragma once

#include "model/model.h"

#include <vector>

namespace kavrin {

struct Bar {
    double y = 0, z = 0, area = 0;
};

// The bars of SECTION in the order of its fibre table, with y across the width and z along the
// depth about the section's centre, AS1 the cover to the bar centres:
// - a rectangle with FIBTY 1 ("Beam Section"): NX bars of ASX / NX each in the top row, then NY
//   bars of ASY / NY in the bottom row, each row from corner to corner;
// - a rectangle with FIBTY 2 ("Column Section"): NX bars of ASX / NX in the bottom row, NX in the
//   top row (ASX is the area of each row), then NY bars of ASY / NY on the left face and NY on the
//   right face between the corners, which the rows already hold;
// - a circle: NX bars of ASX / NX on the circle AS1 inside the face, the first at angle 0.
// A row of one bar spread from corner to corner holds it in the middle; a count of 0 or less
// places none. No bars for the other shapes.
std::vector<Bar> sectionBars(const TSECTION& section);

// How many bars sectionBars() places.
long long sectionBarCount(const TSECTION& section);

// The diameter of a round bar of AREA.
double barDiameter(double area);

}  // namespace kavrin
