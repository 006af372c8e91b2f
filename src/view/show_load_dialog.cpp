/*
 * Turns two combo box selections into the load case and load type that the view state keeps. Each
 * showing of the window runs load(), which rebuilds the case list from the model. Nothing reaches
 * the view state until okClick() calls store(), and redrawRequested() follows once the new values
 * are in place.
 */
#include "view/show_load_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kavrin {

// Model and view state are held by reference, so both must outlive the dialog.
ShowLoadDialog::ShowLoadDialog(const Model& model, ViewState& view, QWidget* parent)
    : QDialog(parent), model_(model), view_(view) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Show Load"));
    setFont(QFont(QStringLiteral("Arial")));

    auto* label1 = new QLabel(QStringLiteral("Load Type"), this);
    label1->setObjectName(QStringLiteral("loadTypeLabel"));
    loadTypeList = new QComboBox(this);
    loadTypeList->setObjectName(QStringLiteral("loadTypeList"));
    // store() adds 1 to the position, so this order has to match LoadDisplayType: Element Load at
    // position 1 becomes LOAD_ELEMENT_LOAD = 2.
    loadTypeList->addItems({QStringLiteral("Point Force"), QStringLiteral("Element Load")});
    loadTypeList->setCurrentIndex(0);
    auto* label2 = new QLabel(QStringLiteral("Load Case"), this);
    label2->setObjectName(QStringLiteral("loadCaseLabel"));
    loadCaseList = new QComboBox(this);
    loadCaseList->setObjectName(QStringLiteral("loadCaseList"));

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelClick(); });

    auto* fields = new QGridLayout;
    fields->addWidget(label1, 0, 0);
    fields->addWidget(loadTypeList, 0, 1);
    fields->addWidget(label2, 1, 0);
    fields->addWidget(loadCaseList, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void ShowLoadDialog::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; reloading then would throw away the case just picked.
    if (!event->spontaneous()) load(model_);
    QDialog::showEvent(event);
}

void ShowLoadDialog::load(const Model& model) {
    // Without this, every new showing would append the cases to those already listed.
    loadCaseList->clear();
    // Load cases count from 1, so case c lands at position c - 1, which store() undoes.
    for (int c = 1; c <= model.NLOADCASE(); ++c)
        loadCaseList->addItem(QString::fromStdString(model.LOADCASES[size_t(c)]));
    loadCaseList->setCurrentIndex(loadCaseList->count() > 0 ? 0 : -1);
}

void ShowLoadDialog::store(ViewState& view) const {
    view.SHOW_LOAD_CASE = loadCaseList->currentIndex() + 1;
    view.SHOW_LOAD_TYPE = loadTypeList->currentIndex() + 1;
}

void ShowLoadDialog::okClick() {
    close();
    store(view_);
    emit redrawRequested();
}

void ShowLoadDialog::cancelClick() {
    close();
}

}  // namespace kavrin
