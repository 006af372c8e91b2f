// The script window (TForm6, "OpenSEES Tcl File"): generates the OpenSees script, in the
// language chosen (Tcl, or Python for OpenSeesPy), into an editable memo and saves the memo's
// text.
#pragma once

#include "ui/window_support.h"

#include "model/model.h"
#include "model/settings.h"
#include "tcl/generator.h"
#include "tcl/script_language.h"

#include <QDialog>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace kavrin {

class Prompts;

class ScriptWindow : public QDialog {
    Q_OBJECT

public:
    ScriptWindow(Model& model, Settings& settings, Prompts& prompts, QWidget* parent = nullptr);

    // "Generate": recomputes the sections and writes the script into the memo, replacing what
    // it held. On an error the memo keeps its text and the message is shown. Warnings of the
    // generator are listed under the memo. A long script goes into the memo in slices between
    // events, so the window stays responsive; the memo is read-only until it is whole
    // (scriptShown).
    bool generateClick();
    // Puts LINES into the memo in place of its text: at once when short, else in slices.
    void showScript(const std::vector<std::string>& lines);
    // True while a generated script is still being laid out for the memo.
    bool isFilling() const { return filling_ != nullptr; }
    // "Save": writes the memo's current text to the name the user gives (a name without an
    // extension gets the script's, .tcl or .py), every line ended by CR LF, replacing the file
    // only when it is complete, and beside it the plain copy of the ground-motion record that
    // the last generated script reads.
    bool saveClick();
    // "Close": hides the window; the memo keeps its text.
    void closeClick() { hide(); }
    // A new model, read from MODEL_FILE, replaced the one the memo's script was written for: the
    // memo is emptied and "Save" waits for the next "Generate"; the language shown is the
    // settings'. Save then proposes the model's name with the script's extension.
    void modelReplaced(const QString& modelFile);

    // The memo's text as lines, as Save writes them.
    std::vector<std::string> memoLines() const;
    // The lines of the last successful generation.
    const std::vector<std::string>& SCRIPT_LINES() const { return SCRIPT_LINES_; }

    QLabel* titleLabel;
    // "Tcl" or "Python": the language of the next generation, kept in the settings
    // (SCRIPT_LANGUAGE) and so in projects.
    QComboBox* languageBox;
    QPlainTextEdit* scriptText;
    QLabel* progressLabel;
    QLabel* warningLabel;
    QPlainTextEdit* warningList;  // below the memo, beyond a splitter
    QPushButton *closeButton, *saveButton, *generateButton;

signals:
    // The memo shows the script of the last generation.
    void scriptShown();
    // Save wrote the memo to PATH.
    void scriptSaved(const QString& path);

protected:
    // Shows the language of the settings, which a project may have changed.
    void showEvent(QShowEvent* event) override;

private:
    void showWarnings(const std::vector<std::string>& warnings);

    QSplitter* splitter_ = nullptr;  // the memo above, the warnings below
    QString proposedName() const;
    void fillSlice();
    void finishFilling();

    Model& model_;
    Settings& settings_;
    ScriptLanguage shownLanguage_ = ScriptLanguage::Tcl;  // of the script in the memo
    Prompts& prompts_;
    std::vector<std::string> SCRIPT_LINES_;
    std::vector<BesideFile> besideFiles_;  // what the last generated script reads beside it
    QString modelFile_;
    TextEncoding encoding_ = TextEncoding::Utf8;  // how the generated script's bytes are shown

    QPointer<QTextDocument> filling_;  // the memo's document while the script goes in
    QString pendingText_;
    qsizetype pendingPos_ = 0;
    QTimer fillTimer_;
};

}  // namespace kavrin
