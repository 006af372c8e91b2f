// Concrete confined by hoops, after Mander, Priestley and Park (1988), "Theoretical stress-strain
// model for confined concrete", Journal of Structural Engineering 114(8): the core of a concrete
// rectangle or circle whose CORE_MAT is kConfinedCore is written as a material of its own, the
// cover's model with the strength and strains the hoops give the core.
#pragma once

#include "model/model.h"

#include <optional>
#include <string>

namespace kavrin {

// How far the hoops' centre line lies inside the faces of SECTION: the cover to the bar centres
// (AS1) less half the thickest bar and half a hoop bar; 0 where that leaves none. The core is
// bounded by this line.
double hoopCentreOffset(const TSECTION& section);

// What the hoops of a rectangle or circle do to its core.
struct Confinement {
    double ke = 0;          // confinement effectiveness: the part of the core confined
    double fl2 = 0;         // effective lateral confining stress along local 2 (the depth, T1)
    double fl3 = 0;         // the same along local 3 (the width, T2); a circle's two are equal
    double rhoS = 0;        // volumetric ratio of the hoops to the core
    double coreDepth = 0;   // the core to the hoops' centre line along the depth (a circle's
    double coreWidth = 0;   //   diameter for both) and across the width
};

// The confinement of SECTION's core: for a rectangle, ke from the clear spacings of the bars
// sectionBars() places and of the hoops, and the ratios of the HOOP_LEGS_2 legs along 2 and the
// HOOP_LEGS_3 legs along 3; for a circle, ke of hoops or of a spiral (HOOP_SPIRAL). Nothing for
// other shapes, or when the hoops leave no core.
std::optional<Confinement> confinementOf(const TSECTION& section);

// f'cc / f'co of concrete under the effective lateral stresses L1 and L2 (in units of f'co,
// compression positive, in either order), from the five-parameter failure surface the paper
// uses (William and Warnke, with its meridians); for equal stresses this is the paper's closed
// form f'cc = f'co (-1.254 + 2.254 sqrt(1 + 7.94 l) - 2 l) to within 0.01 %.
double confinedStrengthRatio(double l1, double l2);

// The paper's closed form for equal lateral stresses L (in units of f'co).
double confinedStrengthRatioEqual(double l);

// The confined concrete's peak and ultimate points, as positive magnitudes: f'cc and its strain
// εcc = εco (1 + 5 (f'cc / f'co - 1)); the crushing strain εcu = 0.004 + 1.4 ρs fyh εsu / f'cc
// (Priestley, Seible and Calvi, 1996, with εsu = 0.1, the hoops' strain at their peak stress)
// and the stress the paper's curve gives there.
struct ConfinedConcrete {
    double fcc = 0, ecc = 0, fcu = 0, ecu = 0;
};

// The confined concrete of a core whose unconfined concrete has strength FCO at strain ECO and
// the tangent modulus EC (all positive), under CONFINEMENT, with hoops of yield stress FYH.
ConfinedConcrete confinedConcrete(double fco, double eco, double Ec, double fyh,
                                  const Confinement& confinement);

// Why SECTION's core cannot be confined, the first reason in this order: the section is not a
// rectangle or circle, its material is not Concrete01 or Concrete02 (or not in the model), or the
// hoops confine no core (there are none, they leave no core inside them, or the material's fpc or
// epsc0 is not below 0). Nothing when it can. The Frame Section window phrases each reason.
enum class ConfinedCoreProblem { NotRectangleOrCircle, NotConcrete01Or02, NoCore };
std::optional<ConfinedCoreProblem> confinedCoreProblem(const Model& model, const TSECTION& section);

// The material of SECTION's confined core: a copy of its own material (the cover's), Concrete01
// or Concrete02, with fpc, epsc0, fpcu and epsU of the confined concrete, named after both.
// Nothing when confinedCoreProblem() gives a reason.
std::optional<TMAT> confinedCoreMaterial(const Model& model, const TSECTION& section);

// The first reason SECTION's hoops cannot confine its core ("the hoop spacing HOOP_S (300) must
// not be larger than the core (250 by 450, to the hoops' centre line)"); nothing when they can.
std::optional<std::string> hoopProblem(const TSECTION& section);

}  // namespace kavrin
