#include "desktop/command_table.h"

#include "desktop/main_window.h"

namespace kavrin {

namespace {

using W = MainWindow;

constexpr const char* kFile = "File";
constexpr const char* kView = "View";
constexpr const char* kDefine = "Define";
constexpr const char* kGenTcl = "Gen_tcl";
constexpr const char* kPost = "Post";
constexpr const char* kHelp = "Help";

}  // namespace

// One row per command, as the table reads best.
// clang-format off
const std::vector<CommandSpec>& commandTable() {
    static const std::vector<CommandSpec> table = {
        {"ToolButton1", kFile, "Import Sap2000 txt file", ":/icons/import.svg", "Import Sap2000 txt file: read an S2K model", &W::ToolButton1Click},
        {"OpenProject", kFile, "Open Project...", nullptr, "Open Project: a model with the choices kept for it", &W::OpenProjectClick},
        {"SaveProject", kFile, "Save Project", nullptr, "Save Project: keep the choices made on this model", &W::SaveProjectClick},
        {"SaveProjectAs", kFile, "Save Project As...", nullptr, "Save Project As: keep the choices in a new project file", &W::SaveProjectAsClick},
        {"Recent", kFile, "Recent", nullptr, "The models and projects opened last", nullptr},
        {"-", kFile, nullptr, nullptr, nullptr, nullptr},
        {"Sap2000V14", kFile, "Sap2000V14 to Sap2000 v6 (s2k)", nullptr, "Convert a SAP2000 V14 solid model to the V6 S2K layout", &W::Sap2000V14Click},
        {"-", kFile, nullptr, nullptr, nullptr, nullptr},
        {"Exit", kFile, "Exit", nullptr, "Exit: quit Kavrin", &W::ExitClick},

        {"ToolButton3", kView, "Pan", ":/icons/pan.svg", "Pan: drag the view", &W::ToolButton3Click},
        {"ToolButton13", kView, "Zoom All", ":/icons/zoom_all.svg", "Zoom All: fit the model to the view", &W::ToolButton13Click},
        {"ToolButton4", kView, "Rotate View", ":/icons/rotate.svg", "Rotate View: drag to turn the model", &W::ToolButton4Click},
        {"ToolButton2", kView, "Refresh", ":/icons/refresh.svg", "Refresh: redraw and hide the loads", &W::ToolButton2Click},
        {"-", kView, nullptr, nullptr, nullptr, nullptr},
        {"ToolButton10", kView, "XY View", ":/icons/view_xy.svg", "XY View: plan", &W::ToolButton10Click},
        {"ToolButton11", kView, "XZ View", ":/icons/view_xz.svg", "XZ View: elevation along X", &W::ToolButton11Click},
        {"ToolButton12", kView, "YZ View", ":/icons/view_yz.svg", "YZ View: elevation along Y", &W::ToolButton12Click},
        {"-", kView, nullptr, nullptr, nullptr, nullptr},
        {"ToolButton9", kView, "View Option", ":/icons/view_option.svg", "View Option: choose what is drawn", &W::ToolButton9Click},
        {"ToolButton16", kView, "Show Load", ":/icons/show_load.svg", "Show Load: label the loads of a case", &W::ToolButton16Click},

        {"ToolButton5", kDefine, "Frame Section", ":/icons/frame_section.svg", "Frame Section: modelling of frame sections", &W::ToolButton5Click},
        {"ToolButton6", kDefine, "Material", ":/icons/material.svg", "Material: material data", &W::ToolButton6Click},
        {"ToolButton21", kDefine, "Shell Section", ":/icons/shell_section.svg", "Shell Section: shell formulation", &W::ToolButton21Click},
        {"-", kDefine, nullptr, nullptr, nullptr, nullptr},
        {"ToolButton24", kDefine, "Recorder Setting", ":/icons/recorder.svg", "Recorder Setting: what OpenSees records", &W::ToolButton24Click},
        {"ToolButton19", kDefine, "Analysis Case", ":/icons/analysis.svg", "Analysis Case: analysis type, cases and steps", &W::ToolButton19Click},

        {"ToolButton8", kGenTcl, "OpenSEES tcl File", ":/icons/tcl_file.svg", "OpenSEES tcl File: generate and save the script", &W::ToolButton8Click},
        {"GenerateScript", kGenTcl, "Generate Script", nullptr, "Generate Script: write the script of the model in the script window", &W::GenerateScriptClick},
        {"-", kGenTcl, nullptr, nullptr, nullptr, nullptr},
        {"ToolButton26", kGenTcl, "Run OpenSEES", ":/icons/run.svg", "Run OpenSEES on a Tcl script, or OpenSeesPy on a Python one", &W::ToolButton26Click},
        {"Suite", kGenTcl, "Run Suite", nullptr, "Run Suite: a time history per ground-motion record, side by side", &W::SuiteClick},
        {"Ida", kGenTcl, "Run IDA", nullptr, "Run IDA: records scaled to growing intensities until the model collapses, and its collapse fragility", &W::IdaClick},
        {"ShowOpenSeesRuns", kGenTcl, "Show OpenSees Runs", nullptr, "Show OpenSees Runs: the windows of the runs going on, with their logs and Stop buttons", &W::ShowOpenSeesRunsClick},
        {"LocateOpenSees", kGenTcl, "Locate OpenSees...", nullptr, "Locate OpenSees: choose the OpenSees program the runs start", &W::LocateOpenSeesClick},
        {"LocatePython", kGenTcl, "Locate Python...", nullptr, "Locate Python: choose the Python with OpenSeesPy that runs Python scripts", &W::LocatePythonClick},

        {"ToolButton25", kPost, "Deformation", ":/icons/deformation.svg", "Deformation: read results and draw the deformed shape", &W::ToolButton25Click},
        {"Force", kPost, "Force", nullptr, "Force", &W::ForceClick},
        {"-", kPost, nullptr, nullptr, nullptr, nullptr},
        {"ToolButton20", kPost, "Animation", ":/icons/animation.svg", "Animation: play the displacement history", &W::ToolButton20Click},
        {"Curves", kPost, "Curves", ":/icons/curves.svg", "Curves: pushover and load curves, response histories, modal periods", &W::CurvesClick},

        {"KavrinTutorial", kHelp, "Kavrin Tutorial", nullptr, "Open the Kavrin tutorial", &W::KavrinTutorialClick},
        {"-", kHelp, nullptr, nullptr, nullptr, nullptr},
        {"About", kHelp, "About", nullptr, "About Kavrin", &W::AboutClick},

        {"ToolButton17", nullptr, "Select Element", ":/icons/select.svg", "Select Element: click a frame to see its properties", &W::ToolButton17Click},
        {"ToolButton30", nullptr, "No Mouse Action", ":/icons/spare.svg", "No Mouse Action: clicks on the view do nothing", &W::ToolButton30Click},
        {"ToolButton27", nullptr, "Clear Results", ":/icons/clear_results.svg", "Clear Results: show the undeformed model", &W::ToolButton27Click},
    };
    return table;
}

const std::vector<CommandShortcut>& commandShortcuts() {
    static const std::vector<CommandShortcut> shortcuts = {
        {"ToolButton1", "Ctrl+O"},        {"OpenProject", "Ctrl+Shift+O"},
        {"SaveProject", "Ctrl+S"},        {"SaveProjectAs", "Ctrl+Shift+S"},
        {"Exit", "Ctrl+Q"},               {"GenerateScript", "Ctrl+G"},
        {"ToolButton26", "F5"},           {"ToolButton13", "Home"},
        {"ToolButton10", "Ctrl+1"},       {"ToolButton11", "Ctrl+2"},
        {"ToolButton12", "Ctrl+3"},
    };
    return shortcuts;
}

const std::vector<const char*>& menuTitles() {
    static const std::vector<const char*> titles = {kFile, kView, kDefine, kGenTcl, kPost, kHelp};
    return titles;
}

const std::vector<const char*>& toolbarLayout() {
    static const std::vector<const char*> layout = {
        "ToolButton1", "-",
        "ToolButton5", "ToolButton6", "ToolButton21", "-",
        "ToolButton10", "ToolButton11", "ToolButton12", "ToolButton13", "ToolButton4", "ToolButton3", "ToolButton2", "-",
        "ToolButton16", "ToolButton9", "ToolButton17", "ToolButton30", "-",
        "ToolButton19", "ToolButton24", "ToolButton8", "ToolButton26", "-",
        "ToolButton27", "ToolButton25", "ToolButton20", "Curves",
    };
    return layout;
}
// clang-format on

}  // namespace kavrin
