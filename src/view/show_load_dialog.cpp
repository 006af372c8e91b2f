/*
 * Lets the user pick a load type and a load case and writes the pick into the view state it was
 * given. A show asked for by the program refills the case list through load; OK passes both combo
 * positions through store and then signals a redraw, so a directly connected slot reads the new
 * values. Cancel writes nothing.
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

ShowLoadDialog::ShowLoadDialog(const Model& model, ViewState& view, QWidget* parent)
    : QDialog(parent), model_(model), view_(view) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Show Load"));
    setFont(QFont(QStringLiteral("Arial")));

    auto* label1 = new QLabel(QStringLiteral("Load Type"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order must match LoadDisplayType: position 0 is stored as LOAD_POINT_FORCE (1) and
    // position 1 as LOAD_ELEMENT_LOAD (2).
    ComboBox1->addItems({QStringLiteral("Point Force"), QStringLiteral("Element Load")});
    ComboBox1->setCurrentIndex(0);
    auto* label2 = new QLabel(QStringLiteral("Load Case"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));

    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("Cancel"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* fields = new QGridLayout;
    fields->addWidget(label1, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(label2, 1, 0);
    fields->addWidget(ComboBox2, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void ShowLoadDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; reloading then would drop a case chosen but not yet confirmed.
    if (!event->spontaneous()) load(model_);
    QDialog::showEvent(event);
}

void ShowLoadDialog::load(const Model& model) {
    ComboBox2->clear();
    for (int c = 1; c <= model.NLOADCASE(); ++c)
        ComboBox2->addItem(QString::fromStdString(model.LOADCASES[size_t(c)]));
    // With no load cases the index is -1, which store turns into 0, the value for none.
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
}

void ShowLoadDialog::store(ViewState& view) const {
    view.SHOW_LOAD_CASE = ComboBox2->currentIndex() + 1;
    view.SHOW_LOAD_TYPE = ComboBox1->currentIndex() + 1;
}

void ShowLoadDialog::Button2Click() {
    close();
    store(view_);
    emit redrawRequested();
}

void ShowLoadDialog::Button1Click() {
    close();
}

}  // namespace kavrin
