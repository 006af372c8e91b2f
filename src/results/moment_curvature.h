// The moment-curvature curve of a section, read from the file its run (tcl/
// moment_curvature_script.h) made OpenSees write, with the first yield and the peak marked.
// Define > Frame Section "Moment-Curvature..."; kavrin-cli moment-curvature.
#pragma once

#include "model/model.h"
#include "results/curves.h"
#include "run/suite.h"
#include "tcl/moment_curvature_script.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrin {

struct MomentCurvature {
    // Per recorded step: the curvature, the moment and the section's axial strain.
    std::vector<double> curvature, moment, axialStrain;
    std::optional<CurveMark> firstYield, peak;
    // The chart: one series from the origin through the steps, curvature across and moment up
    // in the model's units, with the first yield (where there is one) and the peak marked.
    Curve curve;
};

// Reads the run in FOLDER of the section of SECTION_MODEL (modelForMomentCurvature()) under
// OPTIONS. The first yield is where the first fibre reaches the yield strain of its material
// (section_strength.h: a bar, an outer fibre of steel, or concrete at its peak strain), between
// two steps where it falls between them; the peak is the step of the largest moment. Throws
// FileError when the file cannot be read, InputError (file, line) for a step without its three
// values or with a field that is not a number, or a file without steps.
MomentCurvature readMomentCurvature(const Model& sectionModel,
                                    const MomentCurvatureOptions& options,
                                    const std::string& folder);

// The run of SCRIPT (momentCurvatureScript()) in the folder NAME under PARENT, made when missing:
// writes its files there (runFolderFiles(), writeRunFolder()) and returns the suite of that one
// folder, which SuiteRunner runs from PARENT. Throws FileError.
Suite writeMomentCurvatureRun(const std::string& parent, const std::string& name,
                              const Settings& settings, Script script);

// What a finished run gave: its curve and, when the run did not end cleanly, where and why the
// curve ends ("the run failed: ...; the curve ends after 12 of 100 steps"): a section that can
// carry no more ends its curve early, and that is a result.
struct MomentCurvatureRun {
    MomentCurvature curve;
    std::string earlyEnd;  // "" for a clean run
};

// Reads the finished run in FOLDER as readMomentCurvature() does, and its status
// (readRunStatus()). Throws CommandError "OpenSees recorded no curvature step: " and the run's
// summary when no step can be read.
MomentCurvatureRun readMomentCurvatureRun(const Model& sectionModel,
                                          const MomentCurvatureOptions& options,
                                          const std::string& folder);

// The curve as CSV text: "curvature,moment,axial_strain", then one row per step, "." as the
// decimal point, lines ended by LF.
std::string momentCurvatureCsv(const MomentCurvature& curve);

// The moment unit of MODEL as its charts name it: "N·mm", "KN·m"; empty when the model names
// neither unit.
std::string momentUnit(const Model& model);

}  // namespace kavrin
