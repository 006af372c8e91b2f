// Small helpers shared by the main window and the dialogs.
#pragma once

#include "app/prompts.h"

#include <QFont>
#include <QString>

#include <exception>
#include <string>
#include <utility>

class QWidget;

namespace kavrin {

// Shows WINDOW, or, when it is already visible, brings it to the front. A dialog reloads its
// controls when it is shown, not when it is only raised.
void showOrRaise(QWidget* window);

// A fixed-pitch font, FAMILY when the system has it, else the system's own fixed font.
QFont fixedPitchFont(const QString& family);

// Text of the model and script (bytes, UTF-8 where valid) for display, and back for files.
QString textFromBytes(const std::string& bytes);
std::string bytesFromText(const QString& text);
// A file name as the C++ file functions take it.
std::string localPath(const QString& path);

// Runs COMMAND; when it throws, shows the error's text and returns false. A command that fails
// stops there and the program carries on with whatever the command had done.
template <class Command>
bool runCommand(QWidget* parent, Prompts& prompts, Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const std::exception& error) {
        prompts.showError(parent, textFromBytes(error.what()));
        return false;
    }
}

}  // namespace kavrin
