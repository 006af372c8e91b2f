#include "editors/material_dialog.h"

#include "editors/property_forms.h"
#include "ui/window_support.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kavrin {

namespace {

QLineEdit* makeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

}  // namespace

MaterialDialog::MaterialDialog(const Model& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Material Data"));
    setWindowFlag(Qt::Tool);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) ListBox1Click();
    });
    Edit1 = makeEdit(this, "Edit1");
    Edit1->setReadOnly(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* item : kMaterialTypeItems)
        ComboBox1->addItem(QLatin1String(item));
    Edit9 = makeEdit(this, "Edit9");
    Edit2 = makeEdit(this, "Edit2");
    Edit3 = makeEdit(this, "Edit3");
    // The window stores nothing: what cannot be stored cannot be typed either.
    for (QLineEdit* shown : {Edit9, Edit2, Edit3})
        shown->setReadOnly(true);
    ComboBox1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* properties = new QGroupBox(QStringLiteral("Material Properties(Elastic)"), this);
    auto* form = new QFormLayout(properties);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Name"), Edit1);
    form->addRow(QStringLiteral("Type"), ComboBox1);
    form->addRow(QStringLiteral("Elastic Modulus"), Edit9);
    form->addRow(QStringLiteral("Shear Modulus"), Edit2);
    form->addRow(QStringLiteral("Posson's Ratio"), Edit3);
    auto* nonlinear = new QGroupBox(QStringLiteral("Nonlinear Material Setting"), this);

    auto* right = new QVBoxLayout;
    right->addWidget(properties);
    right->addWidget(nonlinear, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(ListBox1, 2);
    columns->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(410, 369);
}

void MaterialDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void MaterialDialog::FormShow() {
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    for (int m = 1; m <= model_.NMAT(); ++m)
        ListBox1->addItem(textFromBytes(model_.MATS[m].NAME));
    if (model_.NMAT() == 0) return;
    ListBox1->setCurrentRow(0);
    ListBox1Click();
}

void MaterialDialog::ListBox1Click() {
    const int m = ListBox1->currentRow() + 1;
    // A row left from a model that has since been replaced by a smaller one shows nothing.
    if (!model_.MATS.contains(m)) return;
    const MaterialForm form = loadMaterialForm(model_.MATS[m]);
    Edit1->setText(textFromBytes(form.name));
    ComboBox1->setCurrentIndex(form.type);
    Edit9->setText(QString::fromStdString(form.E));
    Edit2->setText(QString::fromStdString(form.G));
    Edit3->setText(QString::fromStdString(form.U));
}

void MaterialDialog::Button2Click() {
    hide();
}

}  // namespace kavrin
