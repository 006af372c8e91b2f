/*
 * Resets the view's colour tables and holds the one list that ties each display flag's name and
 * caption to its member, which findDisplayFlag searches from the top.
 */
#include "view/view_state.h"

namespace kavrin {

void FORM_COLOR(ViewState& view) {
    view.COLOR_TABLE = kColorTable;
    view.HINGE_COLORS = kHingeColors;
}

const std::vector<DisplayFlagInfo>& displayFlagTable() {
    // Built once on the first call and kept until the program ends, so the pointers
    // findDisplayFlag returns stay valid. The View Option window binds its boxes by row:
    // reordering rows moves the boxes too.
    static const std::vector<DisplayFlagInfo> table = {
        {"SHOW_NODE", "Node", &ViewState::SHOW_NODE},
        {"SHOW_NODE_LABEL", "Node Labels", &ViewState::SHOW_NODE_LABEL},
        {"SHOW_FRAME", "Frame", &ViewState::SHOW_FRAME},
        {"SHOW_FRAME_LABEL", "Frame Labels", &ViewState::SHOW_FRAME_LABEL},
        {"SHOW_FRAME_AXIS", "Frame Axis", &ViewState::SHOW_FRAME_AXIS},
        {"SHOW_SUPPORT", "Node Support", &ViewState::SHOW_SUPPORT},
        {"SHOW_DIAPH", "Diaphragms", &ViewState::SHOW_DIAPH},
        {"SHOW_HINGE", "Hinge Circle", &ViewState::SHOW_HINGE},
        {"SHOW_SHELL", "Shell Element", &ViewState::SHOW_SHELL},
        {"SHOW_SHELL_LABEL", "Shell Labels", &ViewState::SHOW_SHELL_LABEL},
        {"SHOW_RELEASE", "Moment Release", &ViewState::SHOW_RELEASE},
        {"SHOW_SOLID", "Solid Element", &ViewState::SHOW_SOLID},
        {"SHOW_SOLID_LABEL", "Solid Label", &ViewState::SHOW_SOLID_LABEL},
    };
    return table;
}

const DisplayFlagInfo* findDisplayFlag(std::string_view name) {
    for (const auto& info : displayFlagTable())
        if (name == info.name) return &info;
    return nullptr;
}

}  // namespace kavrin
