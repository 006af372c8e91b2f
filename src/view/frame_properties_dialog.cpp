/*
 * Shows one frame by following numbers through the model's tables: frame to section to material,
 * where a number with no entry yields the zero record. Showing the window copies SEL_FRAME into
 * Edit1 and runs the same fill as the button, which reads its frame number back from Edit1 alone.
 * Hiding it sets SEL_FRAME to 0 and signals a redraw. The model and view state are held by
 * reference, so both must outlive the dialog.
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

// For names: the bytes are read as UTF-8.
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
    label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("Refresh"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // Only rows 0 to 6 ever get captions and values; rows 7 to 10 hold no items, and cell()
    // returns an empty string for them.
    StringGrid1 = new QTableWidget(11, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 120);
    StringGrid1->setColumnWidth(1, 110);
    StringGrid1->verticalHeader()->setDefaultSectionSize(24);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setMinimumWidth(120 + 110 + 24);

    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // FormCreate: the captions of column 0.
    const char* captions[] = {"Label",   "Node i",       "Node j",  "Angle",
                              "Section", "Element Type", "Material"};
    // The order and number of captions must match the rows that Button1Click() fills in column 1.
    for (int row = 0; row < 7; ++row)
        setCell(row, 0, QString::fromLatin1(captions[row]));

    auto* top = new QHBoxLayout;
    top->addWidget(label1);
    top->addWidget(Edit1, 1);
    top->addWidget(Button1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Button2);
    // As the dialog's own layout it takes over the two rows added below; the grid alone has a
    // stretch, so it takes up extra height.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(bottom);
}

// A table cell has no item until one is set. The table owns the item made here, and later calls
// only change its text.
void FramePropertiesDialog::setCell(int row, int column, const QString& value) {
    auto* item = StringGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        StringGrid1->setItem(row, column, item);
    }
    item->setText(value);
}

QString FramePropertiesDialog::cell(int row, int column) const {
    const auto* item = StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

void FramePropertiesDialog::showEvent(QShowEvent* event) {
    // A spontaneous show is the window system restoring the window; the contents then stay.
    // Otherwise Edit1 must be set first, because Button1Click() reads it.
    if (!event->spontaneous()) {
        Edit1->setText(QString::fromStdString(formatInt(view_.SEL_FRAME)));
        Button1Click();
    }
    QDialog::showEvent(event);
}

void FramePropertiesDialog::Button1Click() {
    const int f = parseInt(Edit1->text().toStdString());
    // A frame number that the model no longer holds (a new import) shows the zero record.
    const TFRAME& frame = model_.FRAMES.atOrZero(f);
    const TSECTION& section = model_.SECTIONS.atOrZero(frame.SECNUM);
    const TMAT& material = model_.MATS.atOrZero(section.MAT);
    // Writes the number asked for, not one from the record, so a missing frame still shows its
    // number above the zero values.
    setCell(0, 1, QString::fromStdString(formatInt(f)));
    setCell(1, 1, QString::fromStdString(formatInt(frame.I)));
    setCell(2, 1, QString::fromStdString(formatInt(frame.J)));
    setCell(3, 1, QString::fromStdString(formatGeneral(frame.ANG)));
    setCell(4, 1, text(section.NAME));
    setCell(5, 1, QString::fromStdString(formatInt(section.TY)));
    setCell(6, 1, text(material.NAME));
}

// Closing hides the dialog, so the pick is cleared in hideEvent(), as with the close box.
void FramePropertiesDialog::Button2Click() {
    close();
}

void FramePropertiesDialog::hideEvent(QHideEvent* event) {
    // Closed by "OK", the close box or Escape (not minimised with the main window).
    if (!event->spontaneous()) {
        // Cleared before the signal, so that a slot called at once already finds no pick.
        view_.SEL_FRAME = 0;
        emit redrawRequested();
    }
    QDialog::hideEvent(event);
}

}  // namespace kavrin
