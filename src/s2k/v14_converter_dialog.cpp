#include "s2k/v14_converter_dialog.h"

#include "model/errors.h"
#include "model/text_file.h"

#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavrin {

namespace {

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

TForm11::TForm11(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Transfer Sap2000 V14 s2k file to Sap2000 V16");

    auto* useFor = new QGroupBox("Use For");
    auto* useForLayout = new QVBoxLayout(useFor);
    useForLayout->addWidget(new QLabel("Transfer 3D Solid model buildt in Sap2000 V14"));
    useForLayout->addWidget(new QLabel("to Be Sap2000 V6 S2K Format Which can Import to Kavrin"));

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Button1 = new QPushButton("Open S2k");
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Save S2k");
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm11::Button2Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(useFor);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(460, 360);
}

QString TForm11::askOpenFileName() {
    return QFileDialog::getOpenFileName(this);
}

QString TForm11::askSaveFileName() {
    return QFileDialog::getSaveFileName(this);
}

void TForm11::showError(const QString& message) {
    QMessageBox::critical(this, windowTitle(), message);
}

void TForm11::Button1Click() {
    QString path = askOpenFileName();
    if (path.isEmpty()) return;
    V14Conversion converted;
    try {
        converted = convertV14File(localPath(path));
    } catch (const std::exception& error) {
        showError(QString::fromStdString(error.what()));
        return;
    }
    conversion_ = std::move(converted);
    Memo1->clear();
    for (const std::string& message : conversion_.messages)
        Memo1->appendPlainText(QString::fromStdString(message));
    for (const std::string& warning : conversion_.warnings)
        Memo1->appendPlainText("Warning: " + QString::fromStdString(warning));
}

void TForm11::Button2Click() {
    QString path = askSaveFileName();
    if (path.isEmpty()) return;
    try {
        writeTextFile(localPath(path), conversion_.V6_LINES);
    } catch (const std::exception& error) {
        showError(QString::fromStdString(error.what()));
    }
}

}  // namespace kavrin
