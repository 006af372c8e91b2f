// Analysis and output settings: the choices besides the model that shape the OpenSees script.
// The member initialisers are the program's start-up defaults. Flags hold -1 (on) or 0 (off)
// and count as on when non-zero; codes chosen from a list are stored as documented per setting.
#pragma once

#include "model/value_range.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavrin {

// Analysis types (Settings::ANA_TYPE), numbered as the analysis setting list shows them.
enum AnalysisType {
    SINGLE_LOAD_CONTROL = 1,
    SINGLE_DISPLACEMENT_CONTROL = 2,
    GRAVITY_PUSHOVER = 3,
    MODAL_ANALYSIS = 4,
    TIME_HISTORY = 5,
    GRAVITY_TIME_HISTORY = 6,
    MULTIPLE_SUPPORT = 7,
};

struct Settings {
    int ANA_TYPE = 1;          // analysis type 1..7
    int ANA_LCASE = 1;         // load case of load-controlled (gravity) analysis
    int ANA_NSTEP = 100;       // steps of load-controlled analysis
    double ANA_LFACTOR = 1.0;  // total load factor of load-controlled analysis
    int ANA_LVEC = 1;          // load case of displacement-controlled analysis
    int CTRL_NODE = 1;         // control node of displacement control
    double CTRL_DISP = 0.1;    // displacement increment per step
    int CTRL_DOF = 1;          // controlled degree of freedom 1..6
    int DISP_NSTEP = 100;      // steps of displacement-controlled analysis
    int NUM_INTGR_PTS = 3;     // integration points of force/displacement-based beam-columns
    int REBAR_MAT = 1;         // material number of reinforcing-bar fibres
    int SEC_AGGREGATOR = 0;    // flag: add shear and torsion through aggregated sections
    int NUM_MODES = 12;        // modes whose shapes are recorded
    int GEN_NDMAT = -1;        // flag: write plate-fibre materials and sections for shells
    int GEN_MASS = -1;         // flag: write nodal masses
    int SHELL_ELEM_TYPE = 0;   // 0 ShellMITC4, 1 ShellNLDKGQ
    // The ground-motion record of a time history (analysis types 5 and 6). The defaults write the
    // record the script has always named: GMX.txt beside the script, 1000 steps of 0.02, 0.1, X.
    std::string GM_FILE = "GMX.txt";  // plain file of accelerations or PEER .AT2 file
    double GM_DT = 0.02;              // time step; 0 takes the .AT2 header's
    int GM_NSTEP = 1000;              // steps of the analysis; 0 takes the record's length
    double GM_FACTOR = 0.1;           // scale factor from the record's unit to the model's
    int GM_DIR = 1;                   // direction of the excitation: 1 X, 2 Y, 3 Z
    // The damping of the time histories (analysis types 5 to 7). The defaults write the damping
    // the script has always had: Rayleigh, 5 % at modes 1 and 2, on the current stiffness.
    int DAMP_TYPE = 1;         // 1 Rayleigh, 2 modal damping
    double DAMP_RATIO = 0.05;  // ratio of critical damping
    int DAMP_MODE_I = 1;       // Rayleigh: the two modes that get DAMP_RATIO exactly
    int DAMP_MODE_J = 2;
    int DAMP_STIFFNESS = 1;    // Rayleigh's stiffness part: 1 current, 2 initial, 3 last committed
    int DAMP_MODES = 12;       // modal damping: the first DAMP_MODES modes get DAMP_RATIO
    // Significant digits of the script's loads, masses, material parameters and section
    // properties; 4 writes them as the script always has, 17 exactly.
    int NUM_DIGITS = 4;
    int REC_NODE_DISP = -1;    // flag: record node displacements
    int REC_ELE_FORCE = 0;     // flag: record element end forces
    int REC_SEC_DEFORM = 0;    // flag: record section deformations
    int REC_SEC_STRESS = 0;    // flag: stored and shown, read by nothing
    int REC_MODAL = 0;         // flag: record mode shapes
    int REC_FILE_MODE = 0;     // 0 files of 100 nodes, 1 one file for all nodes
    // The language of the script, chosen in the script window: 1 Tcl (the OpenSees program),
    // 2 Python (OpenSeesPy). Both write the same analysis and the same recorder files.
    int SCRIPT_LANGUAGE = 1;
};

// One row of the settings table: its name, where it lives, what it means and the values it may
// take (any, when a row gives no range).
struct SettingInfo {
    enum class Kind { Integer, Real, Flag, Code, Text };

    const char* name;
    Kind kind;
    std::variant<int Settings::*, double Settings::*, std::string Settings::*> field;
    const char* meaning;
    ValueRange range = {};
};

// Every setting, in the order of the analysis and recorder setting windows.
const std::vector<SettingInfo>& settingTable();

// The row named NAME (exact), or nullptr.
const SettingInfo* findSetting(std::string_view name);

// Stores VALUE, as the setting stores it ("-1"/"0" for flags, codes as stored, texts as they
// stand), into SETTINGS. Throws FormatError when VALUE is not a number of the setting's kind and
// CommandError when it lies outside the setting's range; SETTINGS is then unchanged.
void assignSetting(Settings& settings, const SettingInfo& info, std::string_view value);

// "must be from 1 to 7, not 99" when VALUE lies outside the setting's range; nothing otherwise.
std::optional<std::string> settingRangeProblem(const SettingInfo& info, double value);

// The value of a setting that holds a number, in SETTINGS (0 for a text).
double settingValue(const Settings& settings, const SettingInfo& info);

// Throws CommandError ("ANA_TYPE must be from 1 to 7, not 99") for the first setting of the
// table whose number lies outside its range, then for a conflict of settingsConflict().
void checkSettings(const Settings& settings);

// A setting whose value cannot make a useful script: its name and why.
struct SettingProblem {
    std::string setting;  // "DAMP_MODE_J", "CTRL_NODE"
    std::string message;  // "DAMP_MODE_J (2) must be above DAMP_MODE_I (2)"
};

// The first two settings that contradict each other in an analysis that reads both, or nothing:
// "DAMP_MODE_J (2) must be above DAMP_MODE_I (2)", "DAMP_MODE_J is 15, above NUM_MODES (12)",
// "DAMP_MODES is 20, above NUM_MODES (12)" (the damping's modes are among those computed).
std::optional<SettingProblem> settingsConflict(const Settings& settings);

// The setting's current value as text ("%D" for whole numbers, the general format for reals,
// texts as they stand).
std::string settingText(const Settings& settings, const SettingInfo& info);

}  // namespace kavrin
