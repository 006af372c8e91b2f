// The Show Load window (TForm5): which load case's loads the model view writes, point forces or
// element loads. The case list is filled from the model on every show with the first case
// chosen; the load type keeps its last choice. "OK" stores both and asks for a redraw.
#pragma once

#include "model/model.h"
#include "view/view_state.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kavrin {

class ShowLoadDialog : public QDialog {
    Q_OBJECT

public:
    ShowLoadDialog(const Model& model, ViewState& view, QWidget* parent = nullptr);

    // Fills loadCaseList with load cases 1..NLOADCASE and chooses the first.
    void load(const Model& model);
    // SHOW_LOAD_CASE = chosen case position + 1 (0 when the list is empty); SHOW_LOAD_TYPE =
    // chosen type position + 1.
    void store(ViewState& view) const;

    void okClick();      // "OK": close, store, redraw
    void cancelClick();  // "Cancel": close

    QComboBox* loadTypeList;  // "Point Force", "Element Load"
    QComboBox* loadCaseList;  // the load cases
    QPushButton* okButton;
    QPushButton* cancelButton;

signals:
    void redrawRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Model& model_;
    ViewState& view_;
};

}  // namespace kavrin
