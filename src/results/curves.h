// The curves of a run, read from the recorder files OpenSees wrote into one folder: the load-
// displacement curve of a static analysis (its y the load factor, which OpenSees writes as the
// time column, or the base shear), the displacement history of chosen nodes in a dynamic analysis,
// and the modal periods of Periods.txt with their mass participation (ModalProperties.txt).
// Plain numbers; the Curves window and kavrin-cli curve draw
// them.
//
// Where the steps lie in the node files follows the analysis the script was generated with:
//   types 1, 2  every line is a step of the one static analysis (case ANA_LCASE, resp. ANA_LVEC);
//   type 3      the first ANA_NSTEP lines are the gravity steps (case ANA_LCASE), the rest the
//               pushover (case ANA_LVEC), whose time is its own load factor (gravity was held
//               with "loadConst -time 0.0");
//   types 5, 7  every line is a time step; type 6 first has ANA_NSTEP gravity lines.
// The node files are "node%d.out" (files of 100 nodes) or "node_all.out" (REC_FILE_MODE 1).
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "results/modal_periods.h"
#include "results/modal_properties.h"

#include <string>
#include <vector>

namespace kavrin {

enum class CurveKind {
    LoadDisplacement,  // static analyses: displacement against load factor or base shear
    ResponseHistory,   // dynamic analyses: displacement against time
    ModalPeriods,      // the periods of the modes, from Periods.txt
    MomentCurvature,   // a section's moment against its curvature (results/moment_curvature.h)
};

// The curve an analysis type gives: load-displacement for types 1 to 3, periods for type 4,
// the response history for types 5 to 7 (and for anything else).
CurveKind curveKindOf(int anaType);

// What to draw.
struct CurveRequest {
    CurveKind kind = CurveKind::LoadDisplacement;
    std::vector<int> nodes;     // one node for a load-displacement curve, one or more for a history
    int dof = 1;                // 1 X, 2 Y, 3 Z
    bool baseShear = false;     // y = load factor x the lateral loads of the case in DOF
    bool gravityPhase = false;  // type 3: the gravity steps as a second series
};

// One line of a chart: point k is (x[k], y[k]), read from line step[k] of its file. A
// load-displacement curve starts where its loading does: at the origin (step 0, the unloaded
// model), or a pushover after gravity at the end of the gravity steps with a factor of 0.
struct CurveSeries {
    std::string name;
    std::vector<int> steps;
    std::vector<double> x, y;
};

// The most modes a chart draws (and the Curves window lists): beyond them bars and labels only
// cost memory and time and can no longer be told apart. The CSV data holds every mode.
inline constexpr size_t kMostChartedModes = 100;

// A point of a chart worth its own marker and name ("first yield: B500").
struct CurveMark {
    std::string name;
    double x = 0, y = 0;
};

struct Curve {
    CurveKind kind = CurveKind::LoadDisplacement;
    std::string title;
    std::string xLabel, yLabel;
    std::vector<CurveSeries> series;   // a bar of period T per mode (the first kMostChartedModes)
    std::vector<CurveMark> marks;      // drawn over the lines
    std::vector<ModalPeriod> periods;  // the modal periods only, every one
    // Their mass participation, when the run wrote ModalProperties.txt beside Periods.txt.
    std::vector<ModalMassRatio> massRatios;
    std::vector<std::string> notes;    // what the user should know about how it was made
};

// Post > Curves, "Draw"; kavrin-cli curve. Reads the curve REQUEST asks for from the recorder
// files in FOLDER, for a run of MODEL with SETTINGS.
// Throws CommandError when the request does not fit the model or the analysis (a node outside
// the model, a direction other than 1 to 3, a load-displacement curve of a dynamic analysis, a
// base shear of a case without lateral nodal loads); FileError when a file cannot be read;
// InputError (file, line) for a step without the node's values, a field that is not a number, a
// file without steps or one that ends before the phase to draw, the errors of readPeriods and
// readModalMassRatios, and a ModalProperties.txt of another number of modes than Periods.txt.
Curve loadCurve(const Model& model, const Settings& settings, const std::string& folder,
                const CurveRequest& request);

// The sum of the nodal loads of load case CASE in direction DOF (1 X, 2 Y, 3 Z): the base shear
// of a load factor of 1. Distributed frame loads are not counted.
double lateralLoad(const Model& model, int loadCase, int dof);

// The name of analysis type TYPE as the Analysis Setting window lists it ("Gravity+PushOver").
std::string analysisTypeName(int type);

// "X", "Y", "Z" for DOF 1, 2, 3.
std::string directionName(int dof);

// An axis label with its unit: "LABEL (UNIT)", or LABEL alone when UNIT is empty.
std::string withUnit(std::string label, const std::string& unit);

// Post > Curves, "CSV..."; kavrin-cli curve -o OUT.csv. The data of CURVE as CSV text: one header
// line, then one row per point (one per mode for the periods), "." as the decimal point, lines
// ended by LF.
//   load-displacement  step,phase,X,Y            (the gravity rows first when shown)
//   response history   time,one column per node  (the nodes' files share the time steps)
//   modal periods      mode,lambda,omega,T,f, with the mass participation also
//                      mass_ratio_X,mass_ratio_Y,mass_ratio_RZ,cumulative_X,cumulative_Y,
//                      cumulative_RZ (in percent)
std::string curveCsv(const Curve& curve);

}  // namespace kavrin
