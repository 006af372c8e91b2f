/*
 * Builds the converter window and links its two buttons to one stored conversion. Opening a file
 * converts it into a temporary result, which replaces the stored one and refreshes the memo only
 * on success. Saving writes the lines of the stored result, so it follows the last successful
 * opening and not the last attempt. Both file prompts share the folder remembered under
 * "converter".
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

V14ConverterDialog::V14ConverterDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm11"));
    setWindowTitle(QStringLiteral("Transfer Sap2000 V14 s2k file to Sap2000 V16"));

    GroupBox1 = new QGroupBox(QStringLiteral("Use For"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("Transfer 3D Solid model buildt in Sap2000 V14"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("to Be Sap2000 V6 S2K Format Which can Import to Kavrin"),
                        GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* useFor = new QVBoxLayout(GroupBox1);
    useFor->addWidget(Label1);
    useFor->addWidget(Label2);

    // Without wrapping, each message or warning stays on one line of the memo, and long ones are
    // reached with the scroll bar.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumSize(300, 160);

    Button1 = new QPushButton(QStringLiteral("Open S2k"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Dialog buttons react to Enter by default; turning this off for both buttons keeps the key
    // from opening a file prompt.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Button2 = new QPushButton(QStringLiteral("Save S2k"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(420, 360);
}

bool V14ConverterDialog::Button1Click() {
    QString path = prompts_.openFileNameIn(this, QStringLiteral("Open S2k"), QString(),
                                           lastFolder(QStringLiteral("converter")));
    // An empty path means the prompt was cancelled; returning here leaves the remembered folder
    // unchanged too.
    if (path.isEmpty()) return false;
    // Remembered before the conversion, so the next prompt starts in this folder even if the file
    // turns out to be unreadable.
    rememberFolder(QStringLiteral("converter"), path);
    // Converted into a fresh result: a failure leaves the memo and what "Save S2k" writes alone.
    V14Conversion converted;
    if (!runCommand(this, prompts_, [&] { converted = convertV14File(localPath(path)); }))
        return false;
    // Reached only after success. The memo is cleared after this point, so its text and the stored
    // lines belong to the same conversion.
    conversion_ = std::move(converted);
    Memo1->clear();
    for (const std::string& message : conversion_.messages)
        Memo1->appendPlainText(textFromBytes(message));
    for (const std::string& warning : conversion_.warnings)
        Memo1->appendPlainText(QStringLiteral("Warning: ") + textFromBytes(warning));
    return true;
}

bool V14ConverterDialog::Button2Click() {
    QString path = prompts_.saveFileNameAt(this, QStringLiteral("Save S2k"), QString(),
                                           lastFolder(QStringLiteral("converter")));
    if (path.isEmpty()) return false;
    // This also moves the starting folder of the next "Open S2k" prompt, since both use the same
    // key.
    rememberFolder(QStringLiteral("converter"), path);
    return runCommand(this, prompts_,
                      [&] { writeTextFile(localPath(path), conversion_.V6_LINES); });
}

}  // namespace kavrin
