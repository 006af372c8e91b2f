// The commands of the main window: one row per menu item or toolbar button. The menus and the
// toolbar are built from this table, so that each menu item and its button share one action.
#pragma once

#include <vector>

namespace kavrin {

class MainWindow;

struct CommandSpec {
    const char* name;     // "Import", or the menu item's name when it has no button
    const char* menu;     // menu title; nullptr for a toolbar-only button
    const char* caption;  // menu caption, or the button's text when it has no menu item
    const char* icon;     // resource path of the 20x20 picture; nullptr for menu-only items
    const char* tooltip;  // names the command
    void (MainWindow::*run)();
};

// Every command, menu items first in menu order, then the toolbar-only buttons. A row named "-"
// is a separator line in its menu; a row without a handler is a submenu the window fills.
const std::vector<CommandSpec>& commandTable();

// Keyboard shortcuts of the main commands, by command name, in Qt's form ("Ctrl+O", "F5").
struct CommandShortcut {
    const char* name;
    const char* keys;
};
const std::vector<CommandShortcut>& commandShortcuts();

// The menu titles, left to right.
const std::vector<const char*>& menuTitles();

// The toolbar, left to right: button names and "-" for the separators between groups.
const std::vector<const char*>& toolbarLayout();

}  // namespace kavrin
