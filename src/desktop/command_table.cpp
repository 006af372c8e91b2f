/*
 * Holds the fixed tables from which the main window builds its menus, toolbar and keyboard
 * shortcuts. MainWindow::createActions turns each row that has a handler into one action, kept
 * under the row's name. createMenus then picks the rows whose menu text equals a title from
 * menuTitles, and createToolBar looks its buttons up by the names in toolbarLayout. The name is
 * thus the link between the tables, so renaming a command means changing it in each table that
 * mentions it, and wherever the window asks for the action by name. The tables are built on first
 * use and stay for the rest of the run.
 */
#include "desktop/command_table.h"

#include "desktop/main_window.h"

namespace kavrin {

namespace {

using W = MainWindow;

// The titles serve both as the heading of a menu and as the key that ties a row to it. createMenus
// compares them as text, so sharing these constants keeps rows and titles from drifting apart.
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
    // Row order within one menu is the order on screen, separators included, and a separator
    // carries a menu title so that it lands in the right menu. "Recent" has no handler:
    // createActions makes no action for it and createMenus adds a submenu instead. The window
    // keeps a single pointer for such a submenu, so a second row without a handler would replace
    // the first in it. The last three rows have no menu and appear only on the toolbar. Captions
    // and tooltips are read as Latin-1, so other characters would come out wrong.
    static const std::vector<CommandSpec> table = {
        {"Import", kFile, "Import Sap2000 txt file", ":/icons/import.svg", "Import Sap2000 txt file: read an S2K model", &W::ImportClick},
        {"OpenProject", kFile, "Open Project...", nullptr, "Open Project: a model with the choices kept for it", &W::OpenProjectClick},
        {"SaveProject", kFile, "Save Project", nullptr, "Save Project: keep the choices made on this model", &W::SaveProjectClick},
        {"SaveProjectAs", kFile, "Save Project As...", nullptr, "Save Project As: keep the choices in a new project file", &W::SaveProjectAsClick},
        {"Recent", kFile, "Recent", nullptr, "The models and projects opened last", nullptr},
        {"-", kFile, nullptr, nullptr, nullptr, nullptr},
        {"Sap2000V14", kFile, "Sap2000V14 to Sap2000 v6 (s2k)", nullptr, "Convert a SAP2000 V14 solid model to the V6 S2K layout", &W::Sap2000V14Click},
        {"-", kFile, nullptr, nullptr, nullptr, nullptr},
        {"Exit", kFile, "Exit", nullptr, "Exit: quit Kavrin", &W::ExitClick},

        {"Pan", kView, "Pan", ":/icons/pan.svg", "Pan: drag the view", &W::PanClick},
        {"ZoomAll", kView, "Zoom All", ":/icons/zoom_all.svg", "Zoom All: fit the model to the view", &W::ZoomAllClick},
        {"RotateView", kView, "Rotate View", ":/icons/rotate.svg", "Rotate View: drag to turn the model", &W::RotateViewClick},
        {"Refresh", kView, "Refresh", ":/icons/refresh.svg", "Refresh: redraw and hide the loads", &W::RefreshClick},
        {"-", kView, nullptr, nullptr, nullptr, nullptr},
        {"ViewXY", kView, "XY View", ":/icons/view_xy.svg", "XY View: plan", &W::ViewXYClick},
        {"ViewXZ", kView, "XZ View", ":/icons/view_xz.svg", "XZ View: elevation along X", &W::ViewXZClick},
        {"ViewYZ", kView, "YZ View", ":/icons/view_yz.svg", "YZ View: elevation along Y", &W::ViewYZClick},
        {"-", kView, nullptr, nullptr, nullptr, nullptr},
        {"ViewOption", kView, "View Option", ":/icons/view_option.svg", "View Option: choose what is drawn", &W::ViewOptionClick},
        {"ShowLoad", kView, "Show Load", ":/icons/show_load.svg", "Show Load: label the loads of a case", &W::ShowLoadClick},

        {"FrameSection", kDefine, "Frame Section", ":/icons/frame_section.svg", "Frame Section: modelling of frame sections", &W::FrameSectionClick},
        {"Material", kDefine, "Material", ":/icons/material.svg", "Material: material data", &W::MaterialClick},
        {"ShellSection", kDefine, "Shell Section", ":/icons/shell_section.svg", "Shell Section: shell formulation", &W::ShellSectionClick},
        {"-", kDefine, nullptr, nullptr, nullptr, nullptr},
        {"RecorderSetting", kDefine, "Recorder Setting", ":/icons/recorder.svg", "Recorder Setting: what OpenSees records", &W::RecorderSettingClick},
        {"AnalysisCase", kDefine, "Analysis Case", ":/icons/analysis.svg", "Analysis Case: analysis type, cases and steps", &W::AnalysisCaseClick},

        {"ScriptFile", kGenTcl, "OpenSEES tcl File", ":/icons/tcl_file.svg", "OpenSEES tcl File: generate and save the script", &W::ScriptFileClick},
        {"GenerateScript", kGenTcl, "Generate Script", nullptr, "Generate Script: write the script of the model in the script window", &W::GenerateScriptClick},
        {"-", kGenTcl, nullptr, nullptr, nullptr, nullptr},
        {"RunOpenSees", kGenTcl, "Run OpenSEES", ":/icons/run.svg", "Run OpenSEES on a Tcl script, or OpenSeesPy on a Python one", &W::RunOpenSeesClick},
        {"Suite", kGenTcl, "Run Suite", nullptr, "Run Suite: a time history per ground-motion record, side by side", &W::SuiteClick},
        {"Ida", kGenTcl, "Run IDA", nullptr, "Run IDA: records scaled to growing intensities until the model collapses, and its collapse fragility", &W::IdaClick},
        {"ShowOpenSeesRuns", kGenTcl, "Show OpenSees Runs", nullptr, "Show OpenSees Runs: the windows of the runs going on, with their logs and Stop buttons", &W::ShowOpenSeesRunsClick},
        {"LocateOpenSees", kGenTcl, "Locate OpenSees...", nullptr, "Locate OpenSees: choose the OpenSees program the runs start", &W::LocateOpenSeesClick},
        {"LocatePython", kGenTcl, "Locate Python...", nullptr, "Locate Python: choose the Python with OpenSeesPy that runs Python scripts", &W::LocatePythonClick},

        {"Deformation", kPost, "Deformation", ":/icons/deformation.svg", "Deformation: read results and draw the deformed shape", &W::DeformationClick},
        {"Force", kPost, "Force", nullptr, "Force", &W::ForceClick},
        {"-", kPost, nullptr, nullptr, nullptr, nullptr},
        {"Animation", kPost, "Animation", ":/icons/animation.svg", "Animation: play the displacement history", &W::AnimationClick},
        {"Curves", kPost, "Curves", ":/icons/curves.svg", "Curves: pushover and load curves, response histories, modal periods", &W::CurvesClick},

        {"KavrinTutorial", kHelp, "Kavrin Tutorial", nullptr, "Open the Kavrin tutorial", &W::KavrinTutorialClick},
        {"-", kHelp, nullptr, nullptr, nullptr, nullptr},
        {"About", kHelp, "About", nullptr, "About Kavrin", &W::AboutClick},

        {"SelectElement", nullptr, "Select Element", ":/icons/select.svg", "Select Element: click a frame to see its properties", &W::SelectElementClick},
        {"NoMouseAction", nullptr, "No Mouse Action", ":/icons/spare.svg", "No Mouse Action: clicks on the view do nothing", &W::NoMouseActionClick},
        {"ClearResults", nullptr, "Clear Results", ":/icons/clear_results.svg", "Clear Results: show the undeformed model", &W::ClearResultsClick},
    };
    // The reference stays valid after the call because the table is static, which lets the window
    // loop over it directly.
    return table;
}

// Each name has to belong to a row with a handler, because createActions sets the keys on the
// action it made for that row. "Recent" or "-" could not stand here, as neither gets an action.
const std::vector<CommandShortcut>& commandShortcuts() {
    // The key texts are parsed by QKeySequence. No key combination appears twice, since Qt runs
    // neither action when two enabled shortcuts in the same window are ambiguous.
    static const std::vector<CommandShortcut> shortcuts = {
        {"Import", "Ctrl+O"},        {"OpenProject", "Ctrl+Shift+O"},
        {"SaveProject", "Ctrl+S"},        {"SaveProjectAs", "Ctrl+Shift+S"},
        {"Exit", "Ctrl+Q"},               {"GenerateScript", "Ctrl+G"},
        {"RunOpenSees", "F5"},           {"ZoomAll", "Home"},
        {"ViewXY", "Ctrl+1"},       {"ViewXZ", "Ctrl+2"},
        {"ViewYZ", "Ctrl+3"},
    };
    return shortcuts;
}

// The order here decides the order of the menus, whatever the order of the groups in the command
// table. A row whose title is not in this list would get an action but no place in a menu.
const std::vector<const char*>& menuTitles() {
    // The same constants as in the rows, so a changed title needs one edit.
    static const std::vector<const char*> titles = {kFile, kView, kDefine, kGenTcl, kPost, kHelp};
    return titles;
}

// Each name other than "-" must have an action, since createToolBar asks for the action and then
// sizes the button made for it. The buttons show icons only, and each command listed has a picture
// in its row.
const std::vector<const char*>& toolbarLayout() {
    // The line breaks follow the groups: each "-" closes a group, and the last group needs none.
    static const std::vector<const char*> layout = {
        "Import", "-",
        "FrameSection", "Material", "ShellSection", "-",
        "ViewXY", "ViewXZ", "ViewYZ", "ZoomAll", "RotateView", "Pan", "Refresh", "-",
        "ShowLoad", "ViewOption", "SelectElement", "NoMouseAction", "-",
        "AnalysisCase", "RecorderSetting", "ScriptFile", "RunOpenSees", "-",
        "ClearResults", "Deformation", "Animation", "Curves",
    };
    return layout;
}
// clang-format on

}  // namespace kavrin
