/*
 * Edits the display flags of the view state through check boxes built from displayFlagTable(). The
 * table ties each box to its flag by a pointer to member, so load() and store() are plain loops
 * over the same index. The boxes hold a working copy: okClick() writes it back and asks for a
 * redraw, while after Cancel the next showing overwrites it from the view state.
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
    // The loop length comes from flagBoxes, so the table needs at least 13 entries; box k belongs
    // to entry k here, in load() and in store().
    for (size_t k = 0; k < flagBoxes.size(); ++k) {
        flagBoxes[k] = new QCheckBox(QString::fromLatin1(flags[k].caption), group);
        flagBoxes[k]->setObjectName(QString::fromLatin1(flags[k].name));
        boxes->addWidget(flagBoxes[k]);
    }

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void ViewOptionDialog::showEvent(QShowEvent* event) {
    // Window system events such as restoring from minimised are left out, since a reload would
    // undo ticks not yet confirmed.
    if (!event->spontaneous()) load(view_);
    QDialog::showEvent(event);
}

void ViewOptionDialog::load(const ViewState& view) {
    const auto& flags = displayFlagTable();
    for (size_t k = 0; k < flagBoxes.size(); ++k)
        flagBoxes[k]->setChecked(view.*(flags[k].field) != 0);
}

void ViewOptionDialog::store(ViewState& view) const {
    const auto& flags = displayFlagTable();
    // Shown flags are normalised: one that held 1 is ticked by load() and goes back as -1.
    for (size_t k = 0; k < flagBoxes.size(); ++k)
        view.*(flags[k].field) = flagBoxes[k]->isChecked() ? -1 : 0;
}

void ViewOptionDialog::okClick() {
    store(view_);
    close();
    emit redrawRequested();
}

void ViewOptionDialog::cancelClick() {
    close();
}

}  // namespace kavrin
