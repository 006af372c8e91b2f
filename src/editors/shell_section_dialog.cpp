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

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        if (!settlePendingChanges()) {
            // Stay on the section whose formulation is kept.
            const QSignalBlocker blocker(ListBox1);
            ListBox1->setCurrentRow(loadedSection_ - 1);
            return;
        }
        ListBox1Click();
    });
    Edit1 = makeEdit(this, "Edit1");
    Edit2 = makeEdit(this, "Edit2");
    Edit3 = makeEdit(this, "Edit3");
    // Only the formulation is stored; name, thickness and material are the model file's.
    for (QLineEdit* shown : {Edit1, Edit2, Edit3})
        shown->setReadOnly(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* item : kShellTypeItems)
        ComboBox1->addItem(QLatin1String(item));
    // Enter in the list must not store a formulation by itself.
    okButton = plainButton(this, "okButton", "OK");
    Button2 = plainButton(this, "Button2", "Apply");
    Button1 = plainButton(this, "Button1", "Close");
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* properties = new QGroupBox(QStringLiteral("Shell Section Properties"), this);
    auto* form = new QFormLayout(properties);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Shell Sec Name"), Edit1);
    form->addRow(QStringLiteral("Shell Thickness"), Edit2);
    form->addRow(QStringLiteral("Sec Material"), Edit3);
    form->addRow(QStringLiteral("Shell Nonlinear Type"), ComboBox1);

    auto* right = new QVBoxLayout;
    right->addWidget(properties);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(ListBox1, 2);
    columns->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(502, 423);
}

void ShellSectionDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void ShellSectionDialog::FormShow() {
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    for (int k = 1; k <= model_.NAREASEC(); ++k)
        ListBox1->addItem(textFromBytes(model_.AREASECS[k].NAME));
    if (model_.NAREASEC() == 0) return;
    ListBox1->setCurrentRow(0);
    ListBox1Click();
}

int ShellSectionDialog::selectedSection() const {
    const int k = ListBox1->currentRow() + 1;
    // A row left from a model that has since been replaced by a smaller one holds no section.
    return model_.AREASECS.contains(k) ? k : 0;
}

void ShellSectionDialog::ListBox1Click() {
    const int k = selectedSection();
    loadedSection_ = k;
    if (k == 0) return;
    const ShellSectionForm form = loadShellSectionForm(model_, model_.AREASECS[k]);
    Edit1->setText(textFromBytes(form.name));
    Edit2->setText(QString::fromStdString(form.thickness));
    Edit3->setText(textFromBytes(form.material));
    ComboBox1->setCurrentIndex(form.nonlinearType);
}

void ShellSectionDialog::Button2Click() {
    const int k = selectedSection();
    if (k == 0) return;
    storeShellNonlinearType(ComboBox1->currentIndex(), model_.AREASECS[k]);
}

void ShellSectionDialog::okClick() {
    Button2Click();
    hide();
}

bool ShellSectionDialog::hasPendingChanges() const {
    if (!model_.AREASECS.contains(loadedSection_)) return false;
    return ComboBox1->currentIndex() !=
           loadShellSectionForm(model_, model_.AREASECS[loadedSection_]).nonlinearType;
}

bool ShellSectionDialog::settlePendingChanges() {
    if (!hasPendingChanges()) return true;
    const int k = loadedSection_;
    return kavrin::settlePendingChanges(
        this, prompts_, QStringLiteral("shell section ") + textFromBytes(model_.AREASECS[k].NAME),
        [&] {
            storeShellNonlinearType(ComboBox1->currentIndex(), model_.AREASECS[k]);
            return true;
        });
}

bool ShellSectionDialog::Button1Click() {
    if (!settlePendingChanges()) return false;
    ListBox1Click();
    hide();
    return true;
}

void ShellSectionDialog::reject() {
    Button1Click();
}

}  // namespace kavrin
