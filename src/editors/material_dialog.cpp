#include "editors/material_dialog.h"

#include "editors/material_curve.h"
#include "editors/pending_changes.h"
#include "editors/property_forms.h"
#include "model/number_format.h"
#include "model/stress_unit.h"
#include "ui/prompts.h"
#include "ui/window_support.h"
#include "view/image_canvas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kavrin {

namespace {

constexpr int kChartWidth = 180, kChartHeight = 150;

QLineEdit* makeEdit(QWidget* parent, const char* name, bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

MaterialDialog::MaterialDialog(Model& model, Prompts& prompts, QWidget* parent)
    : QDialog(parent), model_(model), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Material Data"));
    setWindowFlag(Qt::Tool);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        if (!settlePendingChanges()) {
            // Stay on the material whose changes are kept.
            const QSignalBlocker blocker(ListBox1);
            ListBox1->setCurrentRow(loadedMaterial_ - 1);
            return;
        }
        ListBox1Click();
    });
    Edit1 = makeEdit(this, "Edit1", true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* item : kMaterialTypeItems)
        ComboBox1->addItem(QLatin1String(item));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // The elastic constants come from the model file; the window does not store them.
    Edit9 = makeEdit(this, "Edit9", true);
    Edit2 = makeEdit(this, "Edit2", true);
    Edit3 = makeEdit(this, "Edit3", true);
    Button1 = makeButton(this, "Button1", "OK");
    Button3 = makeButton(this, "Button3", "Apply");
    Button2 = makeButton(this, "Button2", "Close");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* properties = new QGroupBox(QStringLiteral("Material Properties(Elastic)"), this);
    auto* form = new QFormLayout(properties);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Name"), Edit1);
    form->addRow(QStringLiteral("Type"), ComboBox1);
    elasticLabel_ = new QLabel(QStringLiteral("Elastic Modulus"), properties);
    shearLabel_ = new QLabel(QStringLiteral("Shear Modulus"), properties);
    form->addRow(elasticLabel_, Edit9);
    form->addRow(shearLabel_, Edit2);
    form->addRow(QStringLiteral("Poisson's Ratio"), Edit3);

    // Every parameter of every model has its row; a type shows the rows of its model.
    auto* nonlinear = new QGroupBox(QStringLiteral("Nonlinear Material Setting"), this);
    auto* grid = new QGridLayout;
    int row = 0;
    for (const MaterialParameterInfo& p : materialParameterTable()) {
        auto* label = new QLabel(QLatin1String(p.name), nonlinear);
        auto* edit = makeEdit(nonlinear, p.name);
        edit->setToolTip(QLatin1String(p.meaning));
        connect(edit, &QLineEdit::textChanged, this, [this] { drawChart(); });
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        parameters_[p.name] = {label, edit};
        ++row;
    }
    grid->setRowStretch(row, 1);
    Label1 = new QLabel(nonlinear);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Image1 = new QLabel(nonlinear);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kChartWidth, kChartHeight);
    curveNote = new QLabel(nonlinear);
    curveNote->setObjectName(QStringLiteral("curveNote"));
    curveNote->setWordWrap(true);
    curveNote->setMaximumWidth(kChartWidth);
    curveNote->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
    auto* chartColumn = new QVBoxLayout;
    chartColumn->addWidget(Image1);
    chartColumn->addWidget(curveNote);
    chartColumn->addWidget(Label1);
    chartColumn->addStretch(1);
    auto* nonlinearLayout = new QHBoxLayout(nonlinear);
    nonlinearLayout->addLayout(grid, 1);
    nonlinearLayout->addLayout(chartColumn);

    auto* right = new QVBoxLayout;
    right->addWidget(properties);
    right->addWidget(nonlinear, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(ListBox1, 2);
    columns->addLayout(right, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(620, 460);
    showParameters();
}

void MaterialDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

int MaterialDialog::selectedMaterial() const {
    const int m = ListBox1->currentRow() + 1;
    // A row left from a model that has since been replaced by a smaller one holds nothing.
    return model_.MATS.contains(m) ? m : 0;
}

void MaterialDialog::FormShow() {
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    loadedMaterial_ = 0;
    for (int m = 1; m <= model_.NMAT(); ++m)
        ListBox1->addItem(textFromBytes(model_.MATS[m].NAME));
    if (model_.NMAT() == 0) return;
    ListBox1->setCurrentRow(0);
    ListBox1Click();
}

void MaterialDialog::ListBox1Click() {
    const int m = selectedMaterial();
    if (m == 0) return;
    const TMAT& material = model_.MATS[m];
    const MaterialForm form = loadMaterialForm(material);
    Edit1->setText(textFromBytes(form.name));
    Edit9->setText(QString::fromStdString(form.E));
    Edit2->setText(QString::fromStdString(form.G));
    Edit3->setText(QString::fromStdString(form.U));
    // Every parameter shows the material's value, so that a change of type keeps them.
    for (const MaterialParameterInfo& p : materialParameterTable()) {
        QLineEdit* edit = parameters_.at(p.name).second;
        const QSignalBlocker blocker(edit);
        edit->setText(QString::fromStdString(formatGeneral(material.*(p.field))));
    }
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(form.type);
    Label1->setText(QString::fromStdString(stressUnitNote(model_).value_or("")));
    // The elastic constants are in the model's units, as the file gives them.
    const QString unit = QString::fromStdString(stressUnitText(model_));
    elasticLabel_->setText(QStringLiteral("Elastic Modulus (%1)").arg(unit));
    shearLabel_->setText(QStringLiteral("Shear Modulus (%1)").arg(unit));
    showParameters();
    loadedMaterial_ = m;
    loaded_ = formFromControls();
}

bool MaterialDialog::hasPendingChanges() const {
    return model_.MATS.contains(loadedMaterial_) && formFromControls() != loaded_;
}

bool MaterialDialog::settlePendingChanges() {
    if (!hasPendingChanges()) return true;
    const int m = loadedMaterial_;
    return kavrin::settlePendingChanges(
        this, prompts_, QStringLiteral("material ") + textFromBytes(model_.MATS[m].NAME),
        [&] { return store(m); });
}

void MaterialDialog::ComboBox1Change() {
    showParameters();
}

void MaterialDialog::showParameters() {
    const int TY = ComboBox1->currentIndex() + 1;
    for (auto& [name, row] : parameters_) {
        row.first->hide();
        row.second->hide();
    }
    for (const MaterialParameterField& field : materialParameterFields(model_, TMAT{}, TY)) {
        auto [label, edit] = parameters_.at(field.parameter->name);
        label->setText(QString::fromStdString(field.label));
        label->show();
        edit->show();
    }
    drawChart();
}

QLineEdit* MaterialDialog::parameterEdit(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : it->second.second;
}

bool MaterialDialog::parameterShown(const std::string& name) const {
    QLineEdit* edit = parameterEdit(name);
    return edit && !edit->isHidden();
}

NonlinearMaterialForm MaterialDialog::formFromControls() const {
    NonlinearMaterialForm form;
    form.TY = ComboBox1->currentIndex() + 1;
    if (const MaterialModelInfo* info = materialModel(form.TY))
        for (const MaterialParameterInfo* p : info->parameters)
            form.values.emplace_back(p->name, parameterEdit(p->name)->text().toStdString());
    return form;
}

ChartMaterial MaterialDialog::chartMaterial() const {
    const int m = selectedMaterial();
    return chartMaterialOf(formFromControls(), m ? model_.MATS[m] : TMAT{});
}

void MaterialDialog::drawChart() {
    ImageCanvas canvas;
    if (!canvas.begin(kChartWidth, kChartHeight)) return;
    const ChartMaterial shown = chartMaterial();
    if (shown.material)
        drawMaterialCurve(canvas, *shown.material, shown.material->TY, stressUnitText(model_));
    else
        drawNoMaterialCurve(canvas);
    curveNote->setText(
        shown.material ? QString() : QStringLiteral("No curve: ") + textFromBytes(shown.refused));
    canvas.end();
    chart_ = canvas.image();
    Image1->setPixmap(QPixmap::fromImage(chart_));
}

bool MaterialDialog::store(int m) {
    const bool stored = runCommand(
        this, prompts_, [&] { storeNonlinearMaterialForm(formFromControls(), model_.MATS[m]); });
    if (stored) loaded_ = formFromControls();
    return stored;
}

bool MaterialDialog::Button3Click() {
    const int m = selectedMaterial();
    return m != 0 && store(m);
}

void MaterialDialog::Button1Click() {
    if (Button3Click()) hide();
}

bool MaterialDialog::Button2Click() {
    if (!settlePendingChanges()) return false;
    // What was typed and discarded shows no more when the window comes back.
    ListBox1Click();
    hide();
    return true;
}

void MaterialDialog::reject() {
    Button2Click();
}

}  // namespace kavrin
