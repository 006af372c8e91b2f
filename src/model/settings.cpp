/*
 * Keeps the settings as a table of rows, each tying a name to a member of Settings through a
 * pointer to member, so that reading, storing, printing and checking need no code per setting.
 * Callers find a row by name and pass it with a Settings object to the other functions. Assigning
 * parses the text, checks the row's range and stores the number last. Checks that involve two
 * settings stand apart from the table, since they depend on the kind of analysis and can be judged
 * once the single values are in range.
 */
#include "model/settings.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/type_rules.h"

namespace kavrin {

namespace {

using K = SettingInfo::Kind;

// Flags count as on when not 0; -1 is what the windows store.
constexpr ValueRange kFlag{-1, 1};
// An infinite upper end leaves a range open above: {1, kNone} takes any number from 1 up.
constexpr double kNone = std::numeric_limits<double>::infinity();

}  // namespace

// One row per setting; the last column is the range of values it takes (any when left out).
// clang-format off
const std::vector<SettingInfo>& settingTable() {
    // Built on the first call and kept until the program ends, so the pointers findSetting hands
    // out stay valid. The order of the rows also decides which setting checkSettings reports
    // first.
    static const std::vector<SettingInfo> table = {
        {"ANA_TYPE", K::Code, &Settings::ANA_TYPE,
         "analysis: 1 load control, 2 displacement control, 3 gravity+pushover, 4 modal, "
         "5 time history, 6 gravity+time history, 7 multiple-support excitation", {1, 7}},
        // 0 names no case: what the window stores for a model without load cases.
        {"ANA_LCASE", K::Code, &Settings::ANA_LCASE,
         "load case number of load-controlled (gravity) analysis", {0, kNone}},
        {"ANA_NSTEP", K::Integer, &Settings::ANA_NSTEP, "steps of load-controlled analysis",
         {1, kNone}},
        {"ANA_LFACTOR", K::Real, &Settings::ANA_LFACTOR,
         "total load factor of load-controlled analysis"},
        {"ANA_LVEC", K::Code, &Settings::ANA_LVEC,
         "load case number of displacement-controlled analysis", {0, kNone}},
        {"CTRL_NODE", K::Integer, &Settings::CTRL_NODE, "control node of displacement control",
         {1, kNone}},
        {"CTRL_DISP", K::Real, &Settings::CTRL_DISP, "displacement increment per step"},
        {"CTRL_DOF", K::Integer, &Settings::CTRL_DOF, "controlled degree of freedom (1..6)",
         {1, 6}},
        {"DISP_NSTEP", K::Integer, &Settings::DISP_NSTEP,
         "steps of displacement-controlled analysis", {1, kNone}},
        // OpenSees integrates force-based beam-columns with 2 to 10 Lobatto points.
        {"NUM_INTGR_PTS", K::Integer, &Settings::NUM_INTGR_PTS,
         "integration points of force/disp beam-columns", {2, 10}},
        {"REBAR_MAT", K::Integer, &Settings::REBAR_MAT,
         "material number of reinforcing-bar fibres", {1, kNone}},
        {"SEC_AGGREGATOR", K::Flag, &Settings::SEC_AGGREGATOR,
         "add shear and torsion through aggregated sections", kFlag},
        // Each mode writes a recorder per group of 100 nodes: the bound keeps the script small.
        {"NUM_MODES", K::Integer, &Settings::NUM_MODES, "number of modes", {1, 100000}},
        {"GEN_NDMAT", K::Flag, &Settings::GEN_NDMAT,
         "write plate-fibre materials and sections for shells", kFlag},
        {"GEN_MASS", K::Flag, &Settings::GEN_MASS, "write nodal masses", kFlag},
        {"SHELL_ELEM_TYPE", K::Code, &Settings::SHELL_ELEM_TYPE,
         "shell element: 0 ShellMITC4, 1 ShellNLDKGQ", {0, 1}},
        {"GM_FILE", K::Text, &Settings::GM_FILE,
         "ground-motion record of a time history: a plain file of accelerations or a PEER .AT2 "
         "file"},
        // A record's time step lies between a microsecond and ten seconds; 0 is the .AT2 header's.
        {"GM_DT", K::Real, &Settings::GM_DT, "time step of the record (0: the .AT2 header's)",
         {1e-6, 10, false, ValueRange::Zero::AlsoTaken}},
        {"GM_NSTEP", K::Integer, &Settings::GM_NSTEP,
         "steps of the time history (0: as many as the record has)", {0, kNone}},
        // A negative factor turns the record round; 0 would scale it away.
        {"GM_FACTOR", K::Real, &Settings::GM_FACTOR,
         "scale factor of the record (9810 turns g into mm/s2)",
         {-1e6, 1e6, false, ValueRange::Zero::Refused}},
        {"GM_DIR", K::Code, &Settings::GM_DIR, "direction of the ground motion: 1 X, 2 Y, 3 Z",
         {1, 3}},
        {"DAMP_TYPE", K::Code, &Settings::DAMP_TYPE,
         "damping of a time history: 1 Rayleigh, 2 modal damping", {1, 2}},
        {"DAMP_RATIO", K::Real, &Settings::DAMP_RATIO, "ratio of critical damping", {0, 1}},
        {"DAMP_MODE_I", K::Integer, &Settings::DAMP_MODE_I,
         "Rayleigh damping: the first mode that gets DAMP_RATIO", {1, 100000}},
        {"DAMP_MODE_J", K::Integer, &Settings::DAMP_MODE_J,
         "Rayleigh damping: the later mode that gets DAMP_RATIO", {2, 100000}},
        {"DAMP_STIFFNESS", K::Code, &Settings::DAMP_STIFFNESS,
         "Rayleigh damping's stiffness part: 1 current, 2 initial, 3 last committed stiffness",
         {1, 3}},
        {"DAMP_MODES", K::Integer, &Settings::DAMP_MODES,
         "modal damping: the number of modes damped", {1, 100000}},
        // 17 significant digits tell every double apart.
        {"NUM_DIGITS", K::Integer, &Settings::NUM_DIGITS,
         "significant digits of the script's loads, masses, materials and sections", {4, 17}},
        {"REC_NODE_DISP", K::Flag, &Settings::REC_NODE_DISP, "record node displacements", kFlag},
        {"REC_ELE_FORCE", K::Flag, &Settings::REC_ELE_FORCE, "record element end forces", kFlag},
        {"REC_SEC_DEFORM", K::Flag, &Settings::REC_SEC_DEFORM, "record section deformations",
         kFlag},
        {"REC_SEC_STRESS", K::Flag, &Settings::REC_SEC_STRESS,
         "record section stress-strain (not written)", kFlag},
        {"REC_MODAL", K::Flag, &Settings::REC_MODAL, "record mode shapes", kFlag},
        {"REC_FILE_MODE", K::Code, &Settings::REC_FILE_MODE,
         "node files: 0 groups of 100 nodes, 1 one file", {0, 1}},
        {"SCRIPT_LANGUAGE", K::Code, &Settings::SCRIPT_LANGUAGE,
         "language of the script: 1 Tcl (OpenSees), 2 Python (OpenSeesPy)", {1, 2}},
    };
    return table;
}
// clang-format on

const SettingInfo* findSetting(std::string_view name) {
    // The string_view comparison goes by content and by case: "ana_type" finds nothing.
    for (const auto& info : settingTable())
        if (name == info.name) return &info;
    return nullptr;
}

std::optional<std::string> settingRangeProblem(const SettingInfo& info, double value) {
    // Flags and codes go with the integers here; Real is the one kind that passes false.
    return rangeProblem(info.range, info.kind != SettingInfo::Kind::Real, value);
}

double settingValue(const Settings& settings, const SettingInfo& info) {
    // get_if gives a pointer to the stored member pointer, or null when the row holds another
    // type, hence the two stars.
    if (auto field = std::get_if<int Settings::*>(&info.field)) return settings.*(*field);
    if (auto real = std::get_if<double Settings::*>(&info.field)) return settings.*(*real);
    return 0;
}

void assignSetting(Settings& settings, const SettingInfo& info, std::string_view value) {
    // Texts are stored before any parsing, so no range applies to them.
    if (auto text = std::get_if<std::string Settings::*>(&info.field)) {
        settings.*(*text) = std::string(value);
        return;
    }
    // A double holds any 32-bit int exactly, so one range check serves both kinds and the cast
    // back to int loses nothing.
    const double number = std::holds_alternative<int Settings::*>(info.field)
                              ? double(parseInt(value))
                              : parseReal(value);
    // The check comes before the store, so a refused value leaves the setting as it was: "8" for
    // ANA_TYPE, whose range is 1 to 7, throws here.
    if (auto problem = settingRangeProblem(info, number))
        throw CommandError(std::string(info.name) + " " + *problem);
    if (auto field = std::get_if<int Settings::*>(&info.field))
        settings.*(*field) = int(number);
    else
        settings.*std::get<double Settings::*>(info.field) = number;
}

std::string settingText(const Settings& settings, const SettingInfo& info) {
    if (auto field = std::get_if<int Settings::*>(&info.field))
        return formatInt(settings.*(*field));
    if (auto real = std::get_if<double Settings::*>(&info.field))
        return formatGeneral(settings.*(*real));
    // With int and double ruled out, the row can hold nothing but a string member, so std::get
    // cannot throw here.
    return settings.*std::get<std::string Settings::*>(info.field);
}

std::optional<SettingProblem> settingsConflict(const Settings& s) {
    // Without damping in the analysis, contradictory damping values are let through.
    if (!usesDamping(s.ANA_TYPE)) return std::nullopt;
    // A mode equal to NUM_MODES still passes: with NUM_MODES 12, mode 12 is accepted and 13 is a
    // problem. The lambda returns nothing when the two agree, so its result can be returned
    // directly.
    auto above = [&](const char* name, int modes) -> std::optional<SettingProblem> {
        if (modes <= s.NUM_MODES) return std::nullopt;
        return SettingProblem{name, std::string(name) + " is " + formatInt(modes) +
                                        ", above NUM_MODES (" + formatInt(s.NUM_MODES) + ")"};
    };
    // Modal damping ends here: DAMP_MODE_I and DAMP_MODE_J may hold anything in their ranges, as
    // they belong to the Rayleigh branch.
    if (s.DAMP_TYPE == 2) return above("DAMP_MODES", s.DAMP_MODES);
    // Equal modes are refused too. Once J is known to be above I, comparing J alone with NUM_MODES
    // covers both: modes 1 and 2 with NUM_MODES 1 give "DAMP_MODE_J is 2, above NUM_MODES (1)".
    if (s.DAMP_MODE_J <= s.DAMP_MODE_I)
        return SettingProblem{"DAMP_MODE_J", "DAMP_MODE_J (" + formatInt(s.DAMP_MODE_J) +
                                                 ") must be above DAMP_MODE_I (" +
                                                 formatInt(s.DAMP_MODE_I) + ")"};
    return above("DAMP_MODE_J", s.DAMP_MODE_J);
}

void checkSettings(const Settings& settings) {
    for (const SettingInfo& info : settingTable()) {
        // settingValue returns 0 for a text, which says nothing about it, so texts are passed
        // over.
        if (info.kind == SettingInfo::Kind::Text) continue;
        if (auto problem = settingRangeProblem(info, settingValue(settings, info)))
            throw CommandError(std::string(info.name) + " " + *problem);
    }
    // Reached when each number is within its own range, so the message is about the combination
    // alone.
    if (auto conflict = settingsConflict(settings)) throw CommandError(conflict->message);
}

}  // namespace kavrin
