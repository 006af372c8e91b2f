// The Frame Properties window (TForm9): the picked frame's nodes, angle, section, element type
// and material. Filled when it becomes visible (with SEL_FRAME) and on "Refresh" (with the frame
// number in frameEdit, which a later pick does not change). Closing it clears the pick.
#pragma once

#include "model/model.h"
#include "view/view_state.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kavrin {

class FramePropertiesDialog : public QDialog {
    Q_OBJECT

public:
    FramePropertiesDialog(const Model& model, ViewState& view, QWidget* parent = nullptr);

    // "Refresh": column 1 of rows 0..6 for the frame numbered in frameEdit.
    void refreshClick();
    // "OK": closes the window.
    void okClick();

    // The grid's text at ROW, COLUMN.
    QString cell(int row, int column) const;

    QLineEdit* frameEdit;
    QPushButton* refreshButton;
    QTableWidget* propertyGrid;
    QPushButton* okButton;

signals:
    // The window closed and the pick was cleared: the main view redraws without the highlight.
    void redrawRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setCell(int row, int column, const QString& text);

    const Model& model_;
    ViewState& view_;
};

}  // namespace kavrin
