/*
 * Supplies the cells and texts of a record table, asks for record files through Prompts and takes
 * rows out. The only state carried between calls is the folder kept under "record", read before
 * the dialog opens and written only after a choice.
 */
#include "ui/record_table.h"

#include "ui/file_folders.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace kavrin {

QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QComboBox* recordDirectionBox(QWidget* parent, int direction) {
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("X (1)"), QStringLiteral("Y (2)"), QStringLiteral("Z (3)")});
    // Directions count from 1 and box entries from 0: 3 selects entry 2, while 0 or 4 falls back
    // to entry 0, X.
    box->setCurrentIndex(direction >= 1 && direction <= 3 ? direction - 1 : 0);
    return box;
}

QStringList askRecordFiles(QWidget* parent, Prompts& prompts) {
    const QStringList files = prompts.openFileNamesIn(
        parent, QStringLiteral("Add Record"),
        QStringLiteral("Records (*.AT2 *.at2 *.txt *.acc *.dat);;All files (*)"),
        lastFolder(QStringLiteral("record")));
    if (!files.isEmpty()) rememberFolder(QStringLiteral("record"), files.last());
    return files;
}

void removeSelectedRows(QTableWidget* table) {
    QList<int> rows;
    // selectedRows() gives only rows selected across all columns; a lone selected cell does not
    // count.
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    // From the last row up, so that the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        table->removeRow(row);
}

QString secondsText(double s) {
    return QString::number(s, 'f', 1) + QStringLiteral(" s");
}

}  // namespace kavrin
