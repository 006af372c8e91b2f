/*
 * Builds the converter window and ties its two buttons to an open step and a save step. Opening
 * asks for a path, converts the file into a local result and, on success, moves that into
 * conversion_ and refills the memo from it. Saving writes the lines held in conversion_, so it
 * depends on the last successful open and not on what the memo shows.
 */
#include "s2k/v14_converter_dialog.h"

#include "model/text_file.h"
#include "ui/file_folders.h"
#include "ui/prompts.h"
#include "ui/window_support.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavrin {

// The widgets get this dialog or purposeGroup as parent, so Qt deletes them and the raw pointer
// members need no cleanup.
V14ConverterDialog::V14ConverterDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm11"));
    setWindowTitle(QStringLiteral("Transfer Sap2000 V14 s2k file to Sap2000 V16"));

    purposeGroup = new QGroupBox(QStringLiteral("Use For"), this);
    purposeGroup->setObjectName(QStringLiteral("purposeGroup"));
    fromLabel =
        new QLabel(QStringLiteral("Transfer 3D Solid model buildt in Sap2000 V14"), purposeGroup);
    fromLabel->setObjectName(QStringLiteral("fromLabel"));
    toLabel = new QLabel(QStringLiteral("to Be Sap2000 V6 S2K Format Which can Import to Kavrin"),
                         purposeGroup);
    toLabel->setObjectName(QStringLiteral("toLabel"));
    auto* useFor = new QVBoxLayout(purposeGroup);
    useFor->addWidget(fromLabel);
    useFor->addWidget(toLabel);

    outputText = new QPlainTextEdit(this);
    outputText->setObjectName(QStringLiteral("outputText"));
    outputText->setReadOnly(true);
    outputText->setLineWrapMode(QPlainTextEdit::NoWrap);
    outputText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outputText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outputText->setMinimumSize(300, 160);

    openButton = new QPushButton(QStringLiteral("Open S2k"), this);
    openButton->setObjectName(QStringLiteral("openButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them and open a file prompt.
    openButton->setAutoDefault(false);
    connect(openButton, &QPushButton::clicked, this, [this] { openClick(); });
    saveButton = new QPushButton(QStringLiteral("Save S2k"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClick(); });

    // Created without a parent; addLayout further down hands it to the dialog's main layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(openButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(purposeGroup);
    // The stretch factor of 1 gives the memo the extra height when the window grows.
    layout->addWidget(outputText, 1);
    layout->addLayout(buttons);
    resize(420, 360);
}

bool V14ConverterDialog::openClick() {
    QString path = prompts_.openFileNameIn(this, QStringLiteral("Open S2k"), QString(),
                                           lastFolder(QStringLiteral("converter")));
    if (path.isEmpty()) return false;
    // Remembered before the conversion is tried, so the folder is kept even if the chosen file
    // turns out to be unreadable or of the wrong kind.
    rememberFolder(QStringLiteral("converter"), path);
    // Converted into a fresh result: a failure leaves the memo and what "Save S2k" writes alone.
    V14Conversion converted;
    if (!runCommand(this, prompts_, [&] { converted = convertV14File(localPath(path)); }))
        return false;
    // Must come before the loops below, which read the messages and warnings from conversion_.
    conversion_ = std::move(converted);
    outputText->clear();
    for (const std::string& message : conversion_.messages)
        outputText->appendPlainText(textFromBytes(message));
    for (const std::string& warning : conversion_.warnings)
        outputText->appendPlainText(QStringLiteral("Warning: ") + textFromBytes(warning));
    return true;
}

// Leaves conversion_ untouched, so the same result can be saved again under another name. It uses
// the same folder key as openClick, so opening and saving share one remembered folder.
bool V14ConverterDialog::saveClick() {
    QString path = prompts_.saveFileNameAt(this, QStringLiteral("Save S2k"), QString(),
                                           lastFolder(QStringLiteral("converter")));
    if (path.isEmpty()) return false;
    rememberFolder(QStringLiteral("converter"), path);
    return runCommand(this, prompts_,
                      [&] { writeTextFile(localPath(path), conversion_.V6_LINES); });
}

}  // namespace kavrin
