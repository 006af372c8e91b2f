#include "model/settings.h"

#include "model/number_format.h"

namespace kavrin {

namespace {

using K = SettingInfo::Kind;

}  // namespace

const std::vector<SettingInfo>& settingTable() {
    static const std::vector<SettingInfo> table = {
        {"ANA_TYPE", K::Code, &Settings::ANA_TYPE,
         "analysis: 1 load control, 2 displacement control, 3 gravity+pushover, 4 modal, "
         "5 time history, 6 gravity+time history, 7 multiple-support excitation"},
        {"ANA_LCASE", K::Code, &Settings::ANA_LCASE,
         "load case number of load-controlled (gravity) analysis"},
        {"ANA_NSTEP", K::Integer, &Settings::ANA_NSTEP, "steps of load-controlled analysis"},
        {"ANA_LFACTOR", K::Real, &Settings::ANA_LFACTOR,
         "total load factor of load-controlled analysis"},
        {"ANA_LVEC", K::Code, &Settings::ANA_LVEC,
         "load case number of displacement-controlled analysis"},
        {"CTRL_NODE", K::Integer, &Settings::CTRL_NODE, "control node of displacement control"},
        {"CTRL_DISP", K::Real, &Settings::CTRL_DISP, "displacement increment per step"},
        {"CTRL_DOF", K::Integer, &Settings::CTRL_DOF, "controlled degree of freedom (1..6)"},
        {"DISP_NSTEP", K::Integer, &Settings::DISP_NSTEP,
         "steps of displacement-controlled analysis"},
        {"NUM_INTGR_PTS", K::Integer, &Settings::NUM_INTGR_PTS,
         "integration points of force/disp beam-columns"},
        {"REBAR_MAT", K::Integer, &Settings::REBAR_MAT,
         "material number of reinforcing-bar fibres"},
        {"SEC_AGGREGATOR", K::Flag, &Settings::SEC_AGGREGATOR,
         "add shear and torsion through aggregated sections"},
        {"NUM_MODES", K::Integer, &Settings::NUM_MODES, "number of modes"},
        {"GEN_NDMAT", K::Flag, &Settings::GEN_NDMAT,
         "write plate-fibre materials and sections for shells"},
        {"GEN_MASS", K::Flag, &Settings::GEN_MASS, "write nodal masses"},
        {"SHELL_ELEM_TYPE", K::Code, &Settings::SHELL_ELEM_TYPE,
         "shell element: 0 ShellMITC4, 1 ShellNLDKGQ"},
        {"GM_FILE", K::Text, &Settings::GM_FILE,
         "ground-motion record of a time history: a plain file of accelerations or a PEER .AT2 "
         "file"},
        {"GM_DT", K::Real, &Settings::GM_DT, "time step of the record (0: the .AT2 header's)"},
        {"GM_NSTEP", K::Integer, &Settings::GM_NSTEP,
         "steps of the time history (0: as many as the record has)"},
        {"GM_FACTOR", K::Real, &Settings::GM_FACTOR,
         "scale factor of the record (9810 turns g into mm/s2)"},
        {"GM_DIR", K::Code, &Settings::GM_DIR, "direction of the ground motion: 1 X, 2 Y, 3 Z"},
        {"REC_NODE_DISP", K::Flag, &Settings::REC_NODE_DISP, "record node displacements"},
        {"REC_ELE_FORCE", K::Flag, &Settings::REC_ELE_FORCE, "record element end forces"},
        {"REC_SEC_DEFORM", K::Flag, &Settings::REC_SEC_DEFORM, "record section deformations"},
        {"REC_SEC_STRESS", K::Flag, &Settings::REC_SEC_STRESS,
         "record section stress-strain (not written)"},
        {"REC_MODAL", K::Flag, &Settings::REC_MODAL, "record mode shapes"},
        {"REC_FILE_MODE", K::Code, &Settings::REC_FILE_MODE,
         "node files: 0 groups of 100 nodes, 1 one file"},
    };
    return table;
}

const SettingInfo* findSetting(std::string_view name) {
    for (const auto& info : settingTable())
        if (name == info.name) return &info;
    return nullptr;
}

void assignSetting(Settings& settings, const SettingInfo& info, std::string_view value) {
    if (auto field = std::get_if<int Settings::*>(&info.field))
        settings.*(*field) = parseInt(value);
    else if (auto real = std::get_if<double Settings::*>(&info.field))
        settings.*(*real) = parseReal(value);
    else
        settings.*std::get<std::string Settings::*>(info.field) = std::string(value);
}

std::string settingText(const Settings& settings, const SettingInfo& info) {
    if (auto field = std::get_if<int Settings::*>(&info.field))
        return formatInt(settings.*(*field));
    if (auto real = std::get_if<double Settings::*>(&info.field))
        return formatGeneral(settings.*(*real));
    return settings.*std::get<std::string Settings::*>(info.field);
}

}  // namespace kavrin
