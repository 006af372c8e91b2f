// Section deformations read back into the frames (FI at end I, FJ at end J).
//
// The script records them per group of 100 frames, numbered from 1: "ele%d_secs.out" for the
// first integration section and "ele%d_secn.out" for section NUM_INTGR_PTS, and for the beams with
// hinges of a group "ele%d_sech.out", their hinge at end J (section 6). A step of such a file holds
// the time, then, frame after frame, as many values as the recorded section of the frame's element
// has response quantities, and none for an element without such a section: the layout follows
// from the element types of the sections, NUM_INTGR_PTS and the aggregator setting the script was
// written with.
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
    long long steps = 0;
};

// The section deformation files of a group of frames.
enum class SectionFile {
    First,  // "ele%d_secs.out": section 1
    Last,   // "ele%d_secn.out": section NUM_INTGR_PTS
    HingeJ  // "ele%d_sech.out": section 6 of the beams with hinges, their hinge at end J
};

// Values per step that FILE holds for frame F, as OpenSees writes them: a fibre section gives 4
// (axial strain, curvature about z, curvature about y, twist), 7 when SEC_AGGREGATOR adds shear
// and torsion (those four, then Vy, Vz, T). Beam-columns with fibre sections have NUM_INTGR_PTS
// sections; a beam with hinges has six, its hinges at 1 and 6 and four elastic sections between
// (4 values, never aggregated); a truss has section 1 only (never aggregated); elastic beams,
// rigid links and Timoshenko beams have none.
int sectionDeformationWidth(const Model& model, const Settings& settings, int f,
                            SectionFile file);

// The file FILE of the frames of group NUMBER ("ele2_secn.out").
std::string sectionFileName(SectionFile file, int number);

// Whether the script records the J-end hinges of GROUP's frames (it has beams with hinges).
bool recordsHingeJ(const Model& model, const RecorderGroup& group);

// Post > Deformation, "Load Sec Deform Data"; kavrin-cli render --results --sections.
// Reads load step STEP (the last step of the first file read when empty) of the files of every
// group of frames in the folder of CHOSEN, taking QUANTITY of each frame's values into FI (section
// 1) and FJ (section NUM_INTGR_PTS; the J-end hinge of a beam with hinges; the one section of a
// truss); frames without values get 0 and are marked as holding none (TFRAME::sectionRead).
// Returns the range of all FI and FJ, or nothing for a model without frames (no file is then
// read). Throws as the node loaders do (node_results.h): files that end at different steps are
// refused and a load that fails changes nothing; InputError (file, line) also when a step's
// number of fields is not the one the model and SETTINGS give.
std::optional<SectionRange> LOAD_SECTION_DEFORM(Model& model, const Settings& settings,
                                                const std::string& chosen, int quantity,
                                                std::optional<int> step,
                                                const LoadProgress& progress = {});

}  // namespace kavrin
