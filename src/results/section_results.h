// Section deformations read back into the frames (FI at end I, FJ at end J).
//
// The script records them per group of 100 frames, numbered from 1: "ele%d_secs.out" for the
// first integration section and "ele%d_secn.out" for section NUM_INTGR_PTS. A step of such a file
// holds the time, then, frame after frame, as many values as the frame's section has response
// quantities, and none for a frame whose element has no section: the layout follows from the
// element types of the sections and the aggregator setting the script was written with.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "results/recorder_file.h"

#include <optional>
#include <string>

namespace kavrin {

// The quantity taken from each frame's values (the "Deformation" list of the window).
enum SectionQuantity { AXIAL_STRAIN = 0, CURVATURE_KZ = 1, CURVATURE_KY = 2 };

// The colour range spanned by the loaded values, and the number of steps the files hold.
struct SectionRange {
    double SECDEF_MAX = 0, SECDEF_MIN = 0;
    int steps = 0;
};

// Values per step that the section deformation recorders write for frame F: 4 for the
// beam-columns with fibre sections and beams with hinges (axial strain, curvature about z,
// curvature about y, twist), 7 when SEC_AGGREGATOR adds shear and torsion (those four, then Vy,
// Vz, T); 4 for the truss sections; none for elastic beams, rigid links and Timoshenko beams.
int sectionDeformationWidth(const Model& model, const Settings& settings, int f);

// Post > Deformation, "Load Sec Deform Data" (Button4); kavrin-cli render --results --sections.
// Reads load step STEP (the last step of the first file read when empty) of both files of every
// group of frames in the folder of CHOSEN, taking QUANTITY of each frame's values into FI and FJ;
// frames without values get 0 and are marked as holding none (TFRAME::sectionRead). Returns the
// range of all FI and FJ, or nothing for a model without frames (no file is then read).
// Throws as the node loaders do (node_results.h): files that end at different steps are
// refused; InputError (file, line) also when a step's number of fields is not the one the model
// and SETTINGS give.
std::optional<SectionRange> LOAD_SECTION_DEFORM(Model& model, const Settings& settings,
                                                const std::string& chosen, int quantity,
                                                std::optional<int> step,
                                                const LoadProgress& progress = {});

}  // namespace kavrin
