/*
 * Runs a window that lists the model's materials, lets the user choose a type and its parameters,
 * and redraws a stress-strain chart as they are typed. Selecting a row loads the controls from the
 * model and remembers them in loaded_ together with the material's number in loadedMaterial_.
 * Edits stay in the controls until store() writes them; moving to another row or closing first
 * settles whatever differs from loaded_. Parameter fields are created once for all types and then
 * shown or hidden, so their values outlive a change of type.
 */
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

// Size of both the painted image and the label that shows it, so the chart is not scaled.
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

    materialList = new QListWidget(this);
    materialList->setObjectName(QStringLiteral("materialList"));
    connect(materialList, &QListWidget::currentRowChanged, this, [this](int row) {
        // An emptied list reports row -1; there is nothing to load then.
        if (row < 0) return;
        // The list has already moved to the new row, but the controls still hold the old material,
        // so its changes are settled before materialListClick() overwrites them.
        if (!settlePendingChanges()) {
            // Stay on the material whose changes are kept.
            const QSignalBlocker blocker(materialList);
            // Unblocked, this would call the same handler again and ask a second time. Rows count
            // from 0 and materials from 1.
            materialList->setCurrentRow(loadedMaterial_ - 1);
            return;
        }
        materialListClick();
    });
    nameEdit = makeEdit(this, "nameEdit", true);
    typeList = new QComboBox(this);
    typeList->setObjectName(QStringLiteral("typeList"));
    for (const char* item : kMaterialTypeItems)
        typeList->addItem(QLatin1String(item));
    // Connected after the items are added: the first item becomes current by itself, and the
    // handler would then look for parameter rows that do not exist yet.
    connect(typeList, &QComboBox::currentIndexChanged, this, [this] { typeListChange(); });
    // The elastic constants come from the model file; the window does not store them.
    elasticModulusEdit = makeEdit(this, "elasticModulusEdit", true);
    shearModulusEdit = makeEdit(this, "shearModulusEdit", true);
    poissonRatioEdit = makeEdit(this, "poissonRatioEdit", true);
    okButton = makeButton(this, "okButton", "OK");
    applyButton = makeButton(this, "applyButton", "Apply");
    closeButton = makeButton(this, "closeButton", "Close");
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { applyClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeClick(); });

    auto* properties = new QGroupBox(QStringLiteral("Material Properties(Elastic)"), this);
    auto* form = new QFormLayout(properties);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Name"), nameEdit);
    form->addRow(QStringLiteral("Type"), typeList);
    elasticLabel_ = new QLabel(QStringLiteral("Elastic Modulus"), properties);
    shearLabel_ = new QLabel(QStringLiteral("Shear Modulus"), properties);
    form->addRow(elasticLabel_, elasticModulusEdit);
    form->addRow(shearLabel_, shearModulusEdit);
    form->addRow(QStringLiteral("Poisson's Ratio"), poissonRatioEdit);

    // Every parameter of every model has its row; a type shows the rows of its model.
    auto* nonlinear = new QGroupBox(QStringLiteral("Nonlinear Material Setting"), this);
    auto* grid = new QGridLayout;
    int row = 0;
    // The rows are keyed by parameter name. formFromControls() and showParameters() look them up
    // by that name without a fallback, so every parameter a model uses must be in this table.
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
    // The empty row after the last one takes the spare height, which keeps the visible rows
    // together at the top.
    grid->setRowStretch(row, 1);
    stressUnitLabel = new QLabel(nonlinear);
    stressUnitLabel->setObjectName(QStringLiteral("stressUnitLabel"));
    stressUnitLabel->setWordWrap(true);
    curvePicture = new QLabel(nonlinear);
    curvePicture->setObjectName(QStringLiteral("curvePicture"));
    curvePicture->setFixedSize(kChartWidth, kChartHeight);
    curveNote = new QLabel(nonlinear);
    curveNote->setObjectName(QStringLiteral("curveNote"));
    curveNote->setWordWrap(true);
    curveNote->setMaximumWidth(kChartWidth);
    curveNote->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
    auto* chartColumn = new QVBoxLayout;
    chartColumn->addWidget(curvePicture);
    chartColumn->addWidget(curveNote);
    chartColumn->addWidget(stressUnitLabel);
    chartColumn->addStretch(1);
    auto* nonlinearLayout = new QHBoxLayout(nonlinear);
    nonlinearLayout->addLayout(grid, 1);
    nonlinearLayout->addLayout(chartColumn);

    auto* right = new QVBoxLayout;
    right->addWidget(properties);
    right->addWidget(nonlinear, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(materialList, 2);
    columns->addLayout(right, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(applyButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(620, 460);
    // Has to come last, since it hides and shows the rows and draws into curvePicture and
    // curveNote.
    showParameters();
}

void MaterialDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as a restore after minimising.
    // Reloading then would throw away what was typed.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

int MaterialDialog::selectedMaterial() const {
    // No selection is row -1, which gives 0, the value callers read as "no material".
    const int m = materialList->currentRow() + 1;
    // A row left from a model that has since been replaced by a smaller one holds nothing.
    return model_.MATS.contains(m) ? m : 0;
}

void MaterialDialog::FormShow() {
    // Clearing and selecting would otherwise run the row handler, which could ask about changes to
    // a material while the list is being rebuilt. The first material is therefore loaded by an
    // explicit call.
    const QSignalBlocker blocker(materialList);
    materialList->clear();
    // Zero marks that no material is loaded until materialListClick() sets the number again.
    loadedMaterial_ = 0;
    for (int m = 1; m <= model_.NMAT(); ++m)
        materialList->addItem(textFromBytes(model_.MATS[m].NAME));
    if (model_.NMAT() == 0) return;
    materialList->setCurrentRow(0);
    materialListClick();
}

// Overwrites the controls without asking, so callers settle or give up pending changes first.
void MaterialDialog::materialListClick() {
    const int m = selectedMaterial();
    if (m == 0) return;
    const TMAT& material = model_.MATS[m];
    const MaterialForm form = loadMaterialForm(material);
    nameEdit->setText(textFromBytes(form.name));
    elasticModulusEdit->setText(QString::fromStdString(form.E));
    shearModulusEdit->setText(QString::fromStdString(form.G));
    poissonRatioEdit->setText(QString::fromStdString(form.U));
    // Every parameter shows the material's value, so that a change of type keeps them.
    for (const MaterialParameterInfo& p : materialParameterTable()) {
        QLineEdit* edit = parameters_.at(p.name).second;
        // Each edit would otherwise redraw the chart while the fields still mix two materials;
        // showParameters() draws it once at the end.
        const QSignalBlocker blocker(edit);
        edit->setText(QString::fromStdString(formatGeneral(material.*(p.field))));
    }
    // Holds to the end of the method, so typeListChange() does not run and showParameters() is
    // called directly.
    const QSignalBlocker blocker(typeList);
    typeList->setCurrentIndex(form.type);
    stressUnitLabel->setText(QString::fromStdString(stressUnitNote(model_).value_or("")));
    // The elastic constants are in the model's units, as the file gives them.
    const QString unit = QString::fromStdString(stressUnitText(model_));
    elasticLabel_->setText(QStringLiteral("Elastic Modulus (%1)").arg(unit));
    shearLabel_->setText(QStringLiteral("Shear Modulus (%1)").arg(unit));
    showParameters();
    loadedMaterial_ = m;
    // Taken back from the controls, not from the material, so that rounding in the formatted
    // numbers does not count as a change. It must follow the last change to the controls.
    loaded_ = formFromControls();
}

bool MaterialDialog::hasPendingChanges() const {
    // The model may have been replaced by a smaller one since the load; a number it no longer
    // holds has nothing to store to.
    return model_.MATS.contains(loadedMaterial_) && formFromControls() != loaded_;
}

// True means the caller may go on, false that it must leave the window as it is.
bool MaterialDialog::settlePendingChanges() {
    if (!hasPendingChanges()) return true;
    // The loaded material, not the selected one: during a row change the selection already points
    // to the next material.
    const int m = loadedMaterial_;
    // The qualified name is needed because the member of the same name hides the free function.
    return kavrin::settlePendingChanges(
        this, prompts_, QStringLiteral("material ") + textFromBytes(model_.MATS[m].NAME),
        [&] { return store(m); });
}

void MaterialDialog::typeListChange() {
    showParameters();
}

void MaterialDialog::showParameters() {
    // Type codes start at 1; an empty selection gives 0.
    const int TY = typeList->currentIndex() + 1;
    for (auto& [name, row] : parameters_) {
        row.first->hide();
        row.second->hide();
    }
    // An empty material is enough here because just the names and labels of the fields are used,
    // not their values.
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
    // isHidden() tells the state of the row itself; isVisible() would also be false while the
    // whole window is closed.
    return edit && !edit->isHidden();
}

// Carries the raw texts of the chosen type's parameters and no others, so hidden fields are
// neither stored nor compared. A type without a model gives no values.
NonlinearMaterialForm MaterialDialog::formFromControls() const {
    NonlinearMaterialForm form;
    form.TY = typeList->currentIndex() + 1;
    if (const MaterialModelInfo* info = materialModel(form.TY))
        for (const MaterialParameterInfo* p : info->parameters)
            form.values.emplace_back(p->name, parameterEdit(p->name)->text().toStdString());
    return form;
}

ChartMaterial MaterialDialog::chartMaterial() const {
    const int m = selectedMaterial();
    // The typed values are laid over the selected material, or over an empty one when nothing is
    // selected.
    return chartMaterialOf(formFromControls(), m ? model_.MATS[m] : TMAT{});
}

// Runs on every keystroke, so half-typed numbers are normal here: they give an empty chart and a
// note with the reason, not an error prompt.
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
    curvePicture->setPixmap(QPixmap::fromImage(chart_));
}

bool MaterialDialog::store(int m) {
    const bool stored = runCommand(
        this, prompts_, [&] { storeNonlinearMaterialForm(formFromControls(), model_.MATS[m]); });
    // Updated after a success alone; after a refusal the typed values still differ from loaded_
    // and stay pending.
    if (stored) loaded_ = formFromControls();
    return stored;
}

bool MaterialDialog::applyClick() {
    const int m = selectedMaterial();
    return m != 0 && store(m);
}

void MaterialDialog::okClick() {
    // A refused store, or no selected material, keeps the window open.
    if (applyClick()) hide();
}

bool MaterialDialog::closeClick() {
    if (!settlePendingChanges()) return false;
    // What was typed and discarded shows no more when the window comes back.
    materialListClick();
    hide();
    return true;
}

// Qt brings Escape and the title bar's close button here, so both settle pending changes as the
// Close button does. The base method is not called, because it would hide the window even when the
// user chose to stay.
void MaterialDialog::reject() {
    closeClick();
}

}  // namespace kavrin
