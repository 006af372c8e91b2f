// Section properties and fibre layouts, recomputed from the section records before every script
// generation so that edits made in the section editor take effect at the next one.
#pragma once

#include "model/model.h"
#include "model/settings.h"

namespace kavrin {

// Sets NSEG of every frame to NUM_INTGR_PTS.
void FORM_NUMSEC(Model& model, const Settings& settings);

// Computes A, B2, B3, S2, S3 and T of every section of a known shape from its dimensions and
// copies G from its material (0 when it has none). A property whose formula would divide by
// zero (a rectangle or circle without size, a box with a wall of thickness 0) is 0. Properties
// the file stated (TSECTION::givenA, ...) replace the computed ones, for any shape; sections of
// an unrecognised shape without stated properties are left as they are.
void CAL_FRAME_SEC(Model& model);

// Whether MATERIAL is concrete: of the concrete design type, or of a concrete model.
bool isConcrete(const TMAT& material);

// What the fibres of a section are made of.
struct FiberMaterials {
    int main = 0;          // the section's material: all of it, or the cover of a concrete core
    bool bars = false;     // bars are placed (a concrete rectangle or circle)
    int bar = 0;           // their material: the section's REBAR_MAT, else the setting's
    bool core = false;     // the core inside the hoops is laid out apart from the cover
    int coreMaterial = 0;  // its material: a material number, or kConfinedCore
};

// The materials of SECTION's fibres in MODEL. Bars only for a section of concrete; a core apart
// from the cover only for a concrete rectangle or circle whose CORE_MAT names another material,
// or asks for confined concrete of a cover of a nonlinear concrete model (Concrete01, 02) that
// its hoops can confine.
FiberMaterials fiberMaterials(const Model& model, const Settings& settings,
                              const TSECTION& section);

// Fills the fibre table of every section whose element type uses a fibre section (2..6), by
// shape: rectangles (a grid, or a core grid inside the hoops and a cover around it; bars by
// FIBTY), circles (rings; or core rings and a cover ring; bars), pipes (a ring), and the plate
// shapes (section_shapes.h). Sections of an unrecognised shape get no fibres (the script gives
// them an elastic section); sections of other element types keep their table. A count of 0 or
// less places nothing of its kind. Throws CommandError (checkFiberCount) for counts that ask for
// more than kMostFibers fibres, and for a section whose dimensions do not make its shape
// ("section TEE1: the flange thickness tf (250) must be less than the depth t3 (200)").
void CAL_FIBER_SECTION(Model& model, const Settings& settings);

// Number of fibres CAL_FIBER_SECTION places for SECTION's shape and counts with MATERIALS,
// whatever its element type; a count of 0 or less adds none.
long long fiberCount(const TSECTION& section, const FiberMaterials& materials);

// The most fibres a section may have: ten million take 320 MB as a table and about 500 MB as
// lines of the script, and far more than any section needs (above 500 OpenSees becomes slow).
inline constexpr long long kMostFibers = 10'000'000;

// Throws CommandError naming SECTION when its counts ask for more than kMostFibers fibres of
// MATERIALS, which could not be held in memory ("section NCOL600 asks for 400000000 fibres, ...").
void checkFiberCount(const TSECTION& section, const FiberMaterials& materials);

// The three above, in the order generation needs them. GENOPENSEES runs it first (script window
// "Generate"; kavrin-cli generate); the section editor's preview may run it on its own.
void computeSections(Model& model, const Settings& settings);

}  // namespace kavrin
