/*
 * Shows the display flags as check boxes and writes them back on OK. The constructor, load and
 * store walk displayFlagTable by the same index, so box k stays tied to row k for its caption and
 * its flag. A show asked for by the program reloads the boxes, which discards ticks left from a
 * cancelled visit.
 */
#include "view/view_option_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kavrin {

ViewOptionDialog::ViewOptionDialog(ViewState& view, QWidget* parent)
    : QDialog(parent), view_(view) {
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("View Option"));
    setFont(QFont(QStringLiteral("Arial")));

    auto* group = new QGroupBox(QStringLiteral("Object View"), this);
    auto* boxes = new QVBoxLayout(group);
    const auto& flags = displayFlagTable();
    // The loop runs over the 13 boxes, so the table must have at least that many rows; a row
    // beyond them gets no box.
    for (size_t k = 0; k < CheckBox.size(); ++k) {
        CheckBox[k] = new QCheckBox(QString::fromLatin1(flags[k].caption), group);
        CheckBox[k]->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
        boxes->addWidget(CheckBox[k]);
    }

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void ViewOptionDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) load(view_);
    QDialog::showEvent(event);
}

void ViewOptionDialog::load(const ViewState& view) {
    const auto& flags = displayFlagTable();
    for (size_t k = 0; k < CheckBox.size(); ++k)
        CheckBox[k]->setChecked(view.*(flags[k].field) != 0);
}

void ViewOptionDialog::store(ViewState& view) const {
    const auto& flags = displayFlagTable();
    // A non-zero flag is normalised on the way: 1 loads as ticked and goes back as -1.
    for (size_t k = 0; k < CheckBox.size(); ++k)
        view.*(flags[k].field) = CheckBox[k]->isChecked() ? -1 : 0;
}

void ViewOptionDialog::Button1Click() {
    // Stored before the signal, so a directly connected slot sees the new flags.
    store(view_);
    close();
    emit redrawRequested();
}

void ViewOptionDialog::Button2Click() {
    close();
}

}  // namespace kavrin
