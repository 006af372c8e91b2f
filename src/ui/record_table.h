// What the record tables of the Suite and IDA windows share: one row per ground-motion record,
// its direction chosen from a list, records added several at once from the folder the last ones
// came from, and the selected rows removed.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace kavrin {

class Prompts;

// A cell showing TEXT that the user cannot edit.
QTableWidgetItem* readOnlyItem(const QString& text);

// The list of the directions a record shakes along, "X (1)", "Y (2)" and "Z (3)", showing
// DIRECTION (X when it is none of them).
QComboBox* recordDirectionBox(QWidget* parent, int direction);

// Asks for record files, several at once, starting in the folder the last records came from,
// and remembers that folder; empty when the user cancels.
QStringList askRecordFiles(QWidget* parent, Prompts& prompts);

// Removes the rows selected in TABLE.
void removeSelectedRows(QTableWidget* table);

// S seconds as the tables show an elapsed time: "12.3 s".
QString secondsText(double s);

}  // namespace kavrin
