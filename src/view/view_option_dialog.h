// The View Option window (TForm4): thirteen check boxes that switch the layers of the model view
// on and off. Loads the display flags on show; "OK" stores them and asks for a redraw.
#pragma once

#include "view/view_state.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

namespace kavrin {

class ViewOptionDialog : public QDialog {
    Q_OBJECT

public:
    explicit ViewOptionDialog(ViewState& view, QWidget* parent = nullptr);

    // Ticks each box whose flag is non-zero.
    void load(const ViewState& view);
    // Each flag from its box: -1 ticked, 0 not.
    void store(ViewState& view) const;

    void okClick();      // "OK": store, close, redraw
    void cancelClick();  // "Cancel": close

    // The check boxes, named after their flags, in the order of displayFlagTable().
    std::array<QCheckBox*, 13> flagBoxes{};
    QPushButton* okButton;
    QPushButton* cancelButton;

signals:
    // The display flags changed: the main view redraws.
    void redrawRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ViewState& view_;
};

}  // namespace kavrin
