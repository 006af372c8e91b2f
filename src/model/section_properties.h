// Section properties and fibre layouts, recomputed from the section records before every script
// generation so that edits made in the section editor take effect at the next one.
#pragma once

#include "model/model.h"
#include "model/settings.h"

namespace kavrin {

// Sets NSEG of every frame to NUM_INTGR_PTS.
void FORM_NUMSEC(Model& model, const Settings& settings);

// Computes A, B2, B3, S2, S3 and T of every section of a known shape (1..5) from its dimensions
// and copies G from its material (0 when it has none). A property whose formula would divide by
// zero (a rectangle or circle without size, a box with a wall of thickness 0) is 0. Properties
// the file stated (TSECTION::givenA, ...) replace the computed ones, for any shape; sections of
// an unrecognised shape without stated properties are left as they are.
void CAL_FRAME_SEC(Model& model);

// Fills the fibre table of every section whose element type uses a fibre section (2..6), by
// shape: rectangles (core grid and bars by FIBTY), I-shapes, pipes and circles. Box sections and
// unrecognised shapes get no fibres; sections of other element types keep their table. The table
// grows to whatever the counts ask for; a count of 0 or less places nothing of its kind. Throws
// CommandError (checkFiberCount) for counts that ask for more than kMostFibers fibres.
void CAL_FIBER_SECTION(Model& model, const Settings& settings);

// Number of fibres CAL_FIBER_SECTION places for SECTION's shape and counts, whatever its element
// type: 0 for boxes and unrecognised shapes; a count of 0 or less adds none.
long long fiberCount(const TSECTION& section);

// The most fibres a section may have: ten million take 320 MB as a table and about 500 MB as
// lines of the script, and far more than any section needs (above 500 OpenSees becomes slow).
inline constexpr long long kMostFibers = 10'000'000;

// Throws CommandError naming SECTION when its counts ask for more than kMostFibers fibres, which
// could not be held in memory ("section NCOL600 asks for 400000000 fibres, ...").
void checkFiberCount(const TSECTION& section);

// The three above, in the order generation needs them. GENOPENSEES runs it first (script window
// "Generate"; kavrin-cli generate); the section editor's preview may run it on its own.
void computeSections(Model& model, const Settings& settings);

}  // namespace kavrin
