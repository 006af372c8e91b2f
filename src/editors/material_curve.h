// The monotonic stress-strain curve of a material as its model defines it, in both directions
// from zero, and the small chart of it that the material window draws beside the parameters.
#pragma once

#include "model/model.h"
#include "view/canvas.h"

#include <string>
#include <vector>

namespace kavrin {

struct StressStrain {
    double strain = 0, stress = 0;
};

// The stress at STRAIN (compression negative) on MATERIAL's monotonic curve for model TY:
// Elastic E; Steel01 bilinear (E0, Fy, b); Steel02 the Menegotto-Pinto curve of first loading
// (R0); Concrete01 and Concrete02 in compression the parabola to (epsc0, fpc), then the straight
// line to (epsU, fpcu) and fpcu beyond; in tension Concrete01 carries nothing and Concrete02
// rises with 2 fpc / epsc0 to ft and softens with Ets to zero.
double monotonicStress(const TMAT& material, int TY, double strain);

// The curve from the largest compression to the largest tension worth showing, through zero,
// in order of strain: a few times the yield strain of steel, beyond epsU for concrete.
std::vector<StressStrain> materialCurve(const TMAT& material, int TY);

// The chart of materialCurve() on the whole of CANVAS, every pixel of it: the axes through the
// origin, the curve, the extreme stresses at the ends of the stress axis with STRESS_UNIT
// ("N/mm2") and the extreme strains at the ends of the strain axis.
void drawMaterialCurve(Canvas& canvas, const TMAT& material, int TY, const std::string& stressUnit);
// The chart without a curve: the background over the whole of CANVAS.
void drawNoMaterialCurve(Canvas& canvas);

}  // namespace kavrin
