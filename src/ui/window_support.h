// Small helpers shared by the main window and the dialogs.
#pragma once

#include "ui/prompts.h"

#include <QFont>
#include <QString>

#include <exception>
#include <string>
#include <utility>

class QPushButton;
class QWidget;

namespace kavrin {

// Shows WINDOW, or, when it is already visible, brings it to the front. A dialog reloads its
// controls when it is shown, not when it is only raised.
void showOrRaise(QWidget* window);

// A push button named NAME (for tests and style sheets) that Enter does not press: the windows'
// buttons act only when clicked.
QPushButton* plainButton(QWidget* parent, const char* name, const char* caption);

// A fixed-pitch font, FAMILY when the system has it, else the system's own fixed font.
QFont fixedPitchFont(const QString& family);

// How the bytes of a model or script text are shown: as UTF-8 when they are valid UTF-8,
// otherwise one character per byte, so that names from an 8-bit file keep their characters.
enum class TextEncoding { Utf8, Latin1 };
TextEncoding encodingOf(const std::string& bytes);

// Text of the model and script for display, and back to bytes in the encoding it was shown in
// (so that names are written back exactly as read).
QString textFromBytes(const std::string& bytes);
QString textFromBytes(const std::string& bytes, TextEncoding encoding);
std::string bytesFromText(const QString& text, TextEncoding encoding = TextEncoding::Utf8);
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
