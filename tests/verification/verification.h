// The verification suite: small models of our own (tests/data/opensees), each written into a
// script by kavrin-cli generate, run in real OpenSees, and a quantity of the result compared with
// its closed form. The same table drives the tests and the report (docs/verification.md).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kavrin::test {

// One closed-form check.
struct VerificationCase {
    std::string group;                 // the heading it is reported under
    std::string name;                  // what is checked
    std::string model;                 // a file under tests/data/opensees
    std::vector<std::string> options;  // options of kavrin-cli generate
    std::string quantity;              // Tcl whose value is read after the analysis
                                       // (or of a moment-curvature run, see below)
    std::string closedForm;            // the formula, as the report shows it
    double expected = 0;               // its value; with UPPER, the lower end of a range
    double tolerance = 0;              // relative to |EXPECTED|
    std::optional<double> upper;       // a range [EXPECTED, UPPER] rather than one value
    std::vector<std::string> extra = {};  // Tcl lines added after the recorders
    // A moment-curvature case: the section run by kavrin-cli moment-curvature with OPTIONS, and
    // QUANTITY one of "peak" (the largest moment), "yield" (the moment at first yield) or
    // "last/peak" (the last moment over the largest). Empty for a case of kavrin-cli generate.
    std::string section = {};
    // The quantity and the extra lines in Python, for the OpenSeesPy run of the case. Empty for a
    // quantity that is one OpenSees command ("nodeDisp 2 3"): it is spelled as in a script.
    std::string python = {};
    std::vector<std::string> pythonExtra = {};
};

// The quantity of C in Python.
std::string pythonQuantity(const VerificationCase& c);

// Every case of the suite, in the order of the report.
const std::vector<VerificationCase>& verificationCases();

// The cases of the sections: steel shapes, bars and confined concrete (section_cases.cpp).
void addSectionCases(std::vector<VerificationCase>& cases);

// The cases of the analyses' settings (verification_analyses.cpp): diaphragm masters, exact
// numbers, modes, mass ratios and damping.
void addAnalysisCases(std::vector<VerificationCase>& cases);

// "--set" and each of SETTINGS ("NAME=VALUE"), as options of kavrin-cli generate.
std::vector<std::string> settingOptions(std::initializer_list<std::string> settings);

// Every analysis type on a small 3D frame with two rigid diaphragms (frame3d.s2k): the options
// of its run and the steps its node files must hold when it runs to the end.
struct AnalysisTypeRun {
    int type;
    int steps;
    std::vector<std::string> settings;  // NAME=VALUE, for kavrin-cli generate --set
};
std::vector<AnalysisTypeRun> analysisTypeRuns();

// The base reactions in Z at every step (frame3d.s2k rests on nodes 1 to 4), as a line to add
// after the recorders of its script.
extern const char* const kBaseReactionRecorder;

struct VerificationResult {
    bool ran = false;
    double value = 0;
    double difference = 0;  // relative; 0 inside a range
    bool passed = false;
    std::string failure;    // why the run gave no value, or what went wrong in it
};

// The program a case runs in: OpenSees on a Tcl script, or a Python with OpenSeesPy on a Python
// script (--language python).
struct Interpreter {
    std::string program;
    bool python = false;
};

// One OpenSees run of a model with options: what it printed, judged as the run window does.
struct OpenSeesRun {
    bool started = false;
    int status = -1;
    std::string output;                // standard output and error, as printed
    std::vector<std::string> problems; // the lines that tell of a problem
    std::string folder;                // where it ran (recorder files are there)
};

// Writes the script of MODEL with OPTIONS into FOLDER (script.tcl, or script.py in Python), adds
// EXTRA lines after the recorders and PROBES at the end (each printed as "kavrin-probe K
// VALUE"), both in the script's language, and runs it there.
OpenSeesRun runModel(const Interpreter& interpreter, const std::string& folder,
                     const std::string& model, const std::vector<std::string>& options,
                     const std::vector<std::string>& probes,
                     const std::vector<std::string>& extra = {});

// A moment-curvature run of kavrin-cli moment-curvature: its curve and first yield.
struct MomentCurvatureRun {
    bool ran = false;
    std::string output;                 // what the command printed
    std::vector<std::string> problems;  // its warnings
    std::vector<double> curvature, moment;
    std::optional<double> yieldMoment;
};

// Runs the moment-curvature of SECTION of MODEL (a file under tests/data/opensees) with OPTIONS
// in FOLDER.
MomentCurvatureRun runMomentCurvature(const Interpreter& interpreter, const std::string& folder,
                                      const std::string& model, const std::string& section,
                                      const std::vector<std::string>& options);

// The value of probe K of RUN, if it printed one.
std::optional<double> probeValue(const OpenSeesRun& run, int k);

// Runs CASES in INTERPRETER (one run per model and options), in folders under WORK.
std::vector<VerificationResult> runVerification(const std::vector<VerificationCase>& cases,
                                                const Interpreter& interpreter,
                                                const std::string& work);

}  // namespace kavrin::test
