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

    void Button1Click();  // "OK": store, close, redraw
    void Button2Click();  // "Cancel": close

    // CheckBox1..CheckBox13 at 0..12, in the order of displayFlagTable().
    std::array<QCheckBox*, 13> CheckBox{};
    QPushButton* Button1;
    QPushButton* Button2;

signals:
    // The display flags changed: the main view redraws.
    void redrawRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ViewState& view_;
};

}  // namespace kavrin
