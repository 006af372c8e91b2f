/*
 * Builds a small window that shows one frame's record as rows of captions and values: the captions
 * are written once in the constructor, the values on each refresh. Showing the window copies
 * SEL_FRAME into frameEdit and refreshes; the refresh reads the number back from that text, so the
 * text decides which frame is on show. Hiding the window sets SEL_FRAME to 0 and asks for a
 * redraw. The model is only read, and both it and the view state are held by reference, so they
 * must outlive the dialog.
 */
#include "view/frame_properties_dialog.h"

#include "model/number_format.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kavrin {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

FramePropertiesDialog::FramePropertiesDialog(const Model& model, ViewState& view, QWidget* parent)
    : QDialog(parent), model_(model), view_(view) {
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Frame Properties"));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    setFont(font);

    auto* label1 = new QLabel(QStringLiteral("Frame Label"), this);
    label1->setObjectName(QStringLiteral("frameLabel"));
    frameEdit = new QLineEdit(this);
    frameEdit->setObjectName(QStringLiteral("frameEdit"));
    frameEdit->setReadOnly(true);
    refreshButton = new QPushButton(QStringLiteral("Refresh"), this);
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    connect(refreshButton, &QPushButton::clicked, this, [this] { refreshClick(); });

    // Only rows 0 to 6 are ever filled; the rest hold no items, and cell() gives an empty string
    // for them.
    propertyGrid = new QTableWidget(11, 2, this);
    propertyGrid->setObjectName(QStringLiteral("propertyGrid"));
    propertyGrid->horizontalHeader()->hide();
    propertyGrid->verticalHeader()->hide();
    propertyGrid->setColumnWidth(0, 120);
    propertyGrid->setColumnWidth(1, 110);
    propertyGrid->verticalHeader()->setDefaultSectionSize(24);
    propertyGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    propertyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns take 120 and 110 pixels; 24 more leave room for the scroll bar that is always
    // on.
    propertyGrid->setMinimumWidth(120 + 110 + 24);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });

    // FormCreate: the captions of column 0.
    const char* captions[] = {"Label",   "Node i",       "Node j",  "Angle",
                              "Section", "Element Type", "Material"};
    // The captions stand in the order in which refreshClick writes the values; change both
    // together.
    for (int row = 0; row < 7; ++row)
        setCell(row, 0, QString::fromLatin1(captions[row]));

    auto* top = new QHBoxLayout;
    top->addWidget(label1);
    top->addWidget(frameEdit, 1);
    top->addWidget(refreshButton);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(propertyGrid, 1);
    layout->addLayout(bottom);
}

void FramePropertiesDialog::setCell(int row, int column, const QString& value) {
    // A cell has no item until its first write. The table owns the item from setItem on, and later
    // writes reuse it.
    auto* item = propertyGrid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        propertyGrid->setItem(row, column, item);
    }
    item->setText(value);
}

QString FramePropertiesDialog::cell(int row, int column) const {
    const auto* item = propertyGrid->item(row, column);
    return item ? item->text() : QString();
}

void FramePropertiesDialog::showEvent(QShowEvent* event) {
    // Spontaneous events come from the window system, as when a minimised window is restored;
    // skipping them keeps the frame on show even if SEL_FRAME has changed since.
    if (!event->spontaneous()) {
        frameEdit->setText(QString::fromStdString(formatInt(view_.SEL_FRAME)));
        refreshClick();
    }
    QDialog::showEvent(event);
}

void FramePropertiesDialog::refreshClick() {
    const int f = parseInt(frameEdit->text().toStdString());
    // A frame number that the model no longer holds (a new import) shows the zero record.
    const TFRAME& frame = model_.FRAMES.atOrZero(f);
    // The frame names its section and the section its material, so the lookups must run in this
    // order.
    const TSECTION& section = model_.SECTIONS.atOrZero(frame.SECNUM);
    const TMAT& material = model_.MATS.atOrZero(section.MAT);
    setCell(0, 1, QString::fromStdString(formatInt(f)));
    setCell(1, 1, QString::fromStdString(formatInt(frame.I)));
    setCell(2, 1, QString::fromStdString(formatInt(frame.J)));
    setCell(3, 1, QString::fromStdString(formatGeneral(frame.ANG)));
    setCell(4, 1, text(section.NAME));
    setCell(5, 1, QString::fromStdString(formatInt(section.TY)));
    setCell(6, 1, text(material.NAME));
}

void FramePropertiesDialog::okClick() {
    // Closing hides the window, so the pick is cleared in hideEvent, the same path that the close
    // box takes.
    close();
}

void FramePropertiesDialog::hideEvent(QHideEvent* event) {
    // Closed by "OK", the close box or Escape (not minimised with the main window).
    if (!event->spontaneous()) {
        // Cleared before the signal, so that whoever redraws in answer to it finds no picked
        // frame.
        view_.SEL_FRAME = 0;
        emit redrawRequested();
    }
    QDialog::hideEvent(event);
}

}  // namespace kavrin
