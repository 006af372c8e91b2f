/*
 * Lists the model's shell sections and writes one value back, the formulation, straight into the
 * model. Showing the window refills the list and loads the first section; selecting a row loads
 * that section into the form. loadedSection_ remembers which section the form was filled from,
 * because the list has already moved when it reports a new row. Row changes and closing both
 * settle a formulation not yet stored before they go on, and either can be called off there.
 */
#include "editors/shell_section_dialog.h"

#include "editors/pending_changes.h"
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

ShellSectionDialog::ShellSectionDialog(Model& model, Prompts& prompts, QWidget* parent)
    : QDialog(parent), model_(model), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm13"));
    setWindowTitle(QStringLiteral("Shell Section"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    sectionList = new QListWidget(this);
    sectionList->setObjectName(QStringLiteral("sectionList"));
    connect(sectionList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        // The list already stands on the new row here, so the question is about loadedSection_.
        // Going from section 1 to section 3, currentRow() is 2 while loadedSection_ is still 1.
        if (!settlePendingChanges()) {
            // Stay on the section whose formulation is kept.
            const QSignalBlocker blocker(sectionList);
            // Sections count from 1 and rows from 0. Without the blocker this call would run the
            // same handler again.
            sectionList->setCurrentRow(loadedSection_ - 1);
            return;
        }
        sectionListClick();
    });
    nameEdit = makeEdit(this, "nameEdit");
    thicknessEdit = makeEdit(this, "thicknessEdit");
    materialEdit = makeEdit(this, "materialEdit");
    // Only the formulation is stored; name, thickness and material are the model file's.
    for (QLineEdit* shown : {nameEdit, thicknessEdit, materialEdit})
        shown->setReadOnly(true);
    nonlinearTypeList = new QComboBox(this);
    nonlinearTypeList->setObjectName(QStringLiteral("nonlinearTypeList"));
    // An item's position is the value that is stored and compared, so the order of kShellTypeItems
    // carries meaning.
    for (const char* item : kShellTypeItems)
        nonlinearTypeList->addItem(QLatin1String(item));
    // Enter in the list must not store a formulation by itself.
    okButton = plainButton(this, "okButton", "OK");
    applyButton = plainButton(this, "applyButton", "Apply");
    closeButton = plainButton(this, "closeButton", "Close");
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { applyClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeClick(); });

    auto* properties = new QGroupBox(QStringLiteral("Shell Section Properties"), this);
    auto* form = new QFormLayout(properties);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Shell Sec Name"), nameEdit);
    form->addRow(QStringLiteral("Shell Thickness"), thicknessEdit);
    form->addRow(QStringLiteral("Sec Material"), materialEdit);
    form->addRow(QStringLiteral("Shell Nonlinear Type"), nonlinearTypeList);

    auto* right = new QVBoxLayout;
    right->addWidget(properties);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(sectionList, 2);
    columns->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(applyButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(502, 423);
}

void ShellSectionDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Reloading then would lose a formulation chosen and not stored.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void ShellSectionDialog::FormShow() {
    // Clearing and refilling would otherwise run the row handler, which may ask about pending
    // changes; the first section is loaded by the direct call below.
    const QSignalBlocker blocker(sectionList);
    sectionList->clear();
    for (int k = 1; k <= model_.NAREASEC(); ++k)
        sectionList->addItem(textFromBytes(model_.AREASECS[k].NAME));
    if (model_.NAREASEC() == 0) return;
    sectionList->setCurrentRow(0);
    sectionListClick();
}

int ShellSectionDialog::selectedSection() const {
    const int k = sectionList->currentRow() + 1;
    // A row left from a model that has since been replaced by a smaller one holds no section.
    return model_.AREASECS.contains(k) ? k : 0;
}

void ShellSectionDialog::sectionListClick() {
    const int k = selectedSection();
    loadedSection_ = k;
    if (k == 0) return;
    const ShellSectionForm form = loadShellSectionForm(model_, model_.AREASECS[k]);
    nameEdit->setText(textFromBytes(form.name));
    thicknessEdit->setText(QString::fromStdString(form.thickness));
    materialEdit->setText(textFromBytes(form.material));
    nonlinearTypeList->setCurrentIndex(form.nonlinearType);
}

void ShellSectionDialog::store(int k) {
    storeShellNonlinearType(nonlinearTypeList->currentIndex(), model_.AREASECS[k]);
}

void ShellSectionDialog::applyClick() {
    // The current row is normally the loaded section too, since a row change ends either in a load
    // or in a return to the old row.
    const int k = selectedSection();
    if (k != 0) store(k);
}

void ShellSectionDialog::okClick() {
    applyClick();
    hide();
}

bool ShellSectionDialog::hasPendingChanges() const {
    if (!model_.AREASECS.contains(loadedSection_)) return false;
    // Compared with the model as it stands now, so storing is enough to end the pending state;
    // there is no flag to reset.
    return nonlinearTypeList->currentIndex() !=
           loadShellSectionForm(model_, model_.AREASECS[loadedSection_]).nonlinearType;
}

bool ShellSectionDialog::settlePendingChanges() {
    if (!hasPendingChanges()) return true;
    // Both the question and the store use the section the form was filled from, not the row just
    // clicked.
    const int k = loadedSection_;
    return kavrin::settlePendingChanges(
        this, prompts_, QStringLiteral("shell section ") + textFromBytes(model_.AREASECS[k].NAME),
        [&] {
            store(k);
            return true;
        });
}

bool ShellSectionDialog::closeClick() {
    if (!settlePendingChanges()) return false;
    // After a choice is given up the box still shows it; reloading puts the stored formulation
    // back before the window hides.
    sectionListClick();
    hide();
    return true;
}

// QDialog calls this for Escape and the close box. QDialog::reject is not called, so the window
// can stay when closeClick returns false.
void ShellSectionDialog::reject() {
    closeClick();
}

}  // namespace kavrin
