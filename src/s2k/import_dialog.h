// The import window (TForm14, "Import S2K Model File"): picks an S2K file, imports it into the
// model and shows the progress messages and warnings in its memo.
#pragma once

#include "model/model.h"
#include "model/text_file.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kavrin {

class Prompts;

class ImportDialog : public QDialog {
    Q_OBJECT

public:
    ImportDialog(Model& model, Prompts& prompts, QWidget* parent = nullptr);

    // File > Import Sap2000 txt file, "Import Model"; kavrin-cli info.
    // Asks whether the model on show may be replaced (see setMayReplaceModel), then for an S2K
    // file (version 6 blocks or the tables of later versions) and imports it; when the user
    // cancels either, nothing happens. On an error the model stays as it was, the memo
    // ends with the failing reader's message and the error, and the error is shown. True on
    // success.
    bool importClick();

    // Imports the file PATH as if the user had chosen it ("kavrin MODEL.s2k"). True on success.
    bool importFile(const QString& path);

    // The folder the file dialog starts in until a model has been opened from anywhere: the
    // example models that come with the program (empty: the platform's choice).
    void setExamplesFolder(const QString& folder) { examplesFolder_ = folder; }

    // What "Import Model" asks before the model on show is replaced: true to go on (the main
    // window asks whether unsaved choices may be dropped). Without it, it goes on.
    void setMayReplaceModel(std::function<bool()> ask) { mayReplaceModel_ = std::move(ask); }

    // The lines of the S2K file opened last; empty before the first file.
    const TextLines& S2K_LINES() const { return S2K_LINES_; }
    // The file the lines came from.
    const QString& fileName() const { return fileName_; }

    QLabel* statusLabel;
    QPlainTextEdit* progressText;
    QPushButton* importButton;
    QPushButton* closeButton;  // hides the window

signals:
    // A model was imported: the counts, the drawing and the zoom are to follow it.
    void modelImported();

private:
    bool readFile(const QString& path);
    bool importLines();

    Model& model_;
    Prompts& prompts_;
    std::function<bool()> mayReplaceModel_;
    TextLines S2K_LINES_;
    QString fileName_;  // where S2K_LINES_ came from, for error messages
    QString examplesFolder_;
};

}  // namespace kavrin
