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

    Label1 = new QLabel(QStringLiteral("IMPORT MODEL STATUS:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(fixedPitchFont(QStringLiteral("Courier New")));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setMinimumSize(360, 300);

    Button1 = new QPushButton(QStringLiteral("Import Model"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(closeButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(420, 460);
}

bool ImportDialog::Button1Click() {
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
    Memo1->clear();
    const bool imported = readFile(path) && importLines();
    // The cursor at the end of a long warning scrolls the memo sideways: keep the last line in
    // view from where the lines begin.
    QTextCursor cursor = Memo1->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfLine);
    Memo1->setTextCursor(cursor);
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
        Memo1->appendPlainText(textFromBytes(message));
    };
    try {
        importModel(S2K_LINES_, model_, progress, log);
    } catch (const InputError& error) {
        Memo1->appendPlainText(textFromBytes(error.what()));
        prompts_.showError(this, textFromBytes(error.inFile(localPath(fileName_)).what()));
        return false;
    } catch (const std::exception& error) {
        Memo1->appendPlainText(textFromBytes(error.what()));
        prompts_.showError(this, textFromBytes(error.what()));
        return false;
    }
    if (!log.warnings.empty()) {
        // One append for all: a model with many warnings lists them without a pause.
        QStringList warnings;
        warnings.reserve(qsizetype(log.warnings.size()));
        for (const std::string& warning : log.warnings)
            warnings.append(QStringLiteral("Warning: ") + textFromBytes(warning));
        Memo1->appendPlainText(warnings.join(QLatin1Char('\n')));
    }
    emit modelImported();
    return true;
}

}  // namespace kavrin
