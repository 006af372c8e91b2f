#include "s2k/import_dialog.h"

#include "model/errors.h"
#include "s2k/importer.h"
#include "ui/file_folders.h"
#include "ui/prompts.h"
#include "ui/window_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kavrin {

ImportDialog::ImportDialog(Model& model, Prompts& prompts, QWidget* parent)
    : QDialog(parent), model_(model), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(QStringLiteral("Import S2K Model File"));

    statusLabel = new QLabel(QStringLiteral("IMPORT MODEL STATUS:"), this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));

    progressText = new QPlainTextEdit(this);
    progressText->setObjectName(QStringLiteral("progressText"));
    progressText->setFont(fixedPitchFont(QStringLiteral("Courier New")));
    progressText->setReadOnly(true);
    progressText->setLineWrapMode(QPlainTextEdit::NoWrap);
    progressText->setMinimumSize(360, 300);

    importButton = new QPushButton(QStringLiteral("Import Model"), this);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setAutoDefault(false);
    connect(importButton, &QPushButton::clicked, this, [this] { importClick(); });

    closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(importButton);
    buttons->addWidget(closeButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(statusLabel);
    layout->addWidget(progressText, 1);
    layout->addLayout(buttons);
    resize(420, 460);
}

bool ImportDialog::importClick() {
    if (mayReplaceModel_ && !mayReplaceModel_()) return false;
    QString folder = lastFolder(QStringLiteral("model"));
    if (folder.isEmpty()) folder = examplesFolder_;
    QString path = prompts_.openFileNameIn(this, QStringLiteral("Open S2K Model File"),
                                           QStringLiteral("s2k file (*.s2k *.$2k)"), folder);
    // Cancelling leaves everything as it was: importing the last file again would throw away
    // the edits made since, or show its old error for a file the user did not pick.
    if (path.isEmpty()) return false;
    return importFile(path);
}

bool ImportDialog::importFile(const QString& path) {
    progressText->clear();
    const bool imported = readFile(path) && importLines();
    // The cursor at the end of a long warning scrolls the memo sideways: keep the last line in
    // view from where the lines begin.
    QTextCursor cursor = progressText->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfLine);
    progressText->setTextCursor(cursor);
    return imported;
}

bool ImportDialog::readFile(const QString& path) {
    // The lines of the previous file stay until the new one has been read whole.
    return runCommand(this, prompts_, [&] {
        S2K_LINES_ = readTextFile(localPath(path));
        fileName_ = path;
    });
}

bool ImportDialog::importLines() {
    ImportLog log;
    auto progress = [this](const std::string& message) {
        progressText->appendPlainText(textFromBytes(message));
    };
    try {
        importModel(S2K_LINES_, model_, progress, log);
    } catch (const InputError& error) {
        progressText->appendPlainText(textFromBytes(error.what()));
        prompts_.showError(this, textFromBytes(error.inFile(localPath(fileName_)).what()));
        return false;
    } catch (const std::exception& error) {
        progressText->appendPlainText(textFromBytes(error.what()));
        prompts_.showError(this, textFromBytes(error.what()));
        return false;
    }
    if (!log.warnings.empty()) {
        // One append for all: a model with many warnings lists them without a pause.
        QStringList warnings;
        warnings.reserve(qsizetype(log.warnings.size()));
        for (const std::string& warning : log.warnings)
            warnings.append(QStringLiteral("Warning: ") + textFromBytes(warning));
        progressText->appendPlainText(warnings.join(QLatin1Char('\n')));
    }
    emit modelImported();
    return true;
}

}  // namespace kavrin
