// The Animation window (TForm12, Post > Animation): reads many steps of the node displacement
// files and starts or stops their playback on the main window's 10 ms timer. Closing the window
// stops the playback, so that nothing plays without its Stop button in sight. The file dialog
// opens in the folder of the last script that was run or saved.
#pragma once

#include "model/model.h"
#include "results/animation.h"
#include "ui/script_folder.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kavrin {

class Prompts;

class AnimationDialog : public QDialog {
    Q_OBJECT

public:
    // TIMER is the main window's animation timer, whose ticks draw ANIMATION.
    AnimationDialog(Model& model, AnimationState& animation, QTimer& timer,
                    const ScriptFolder& scriptFolder, Prompts& prompts, QWidget* parent = nullptr);

    // "LOAD DISP DATA": ANIM_SCALE from "Scale", then "Nstep" steps of the picked files (all the
    // steps they hold when "Nstep" is empty), which the window then counts. False when cancelled
    // or failed (the error is shown).
    bool loadClick();
    // "Run Animation / Stop Animation": ANIM_STEP 1, ANIM_SCALE from "Scale", then the timer
    // started when stopped and stopped when running. Before any load it says what to do instead.
    bool runClick();
    // The steps loaded belong to a model that is gone: the window says none are loaded.
    void forgetLoads();
    // "CLOSE": hides the window, which stops the playback.
    void closeClick() { hide(); }

    QLineEdit *stepsEdit, *scaleEdit;
    QComboBox* fileLayoutList;
    QLabel* loadedLabel;  // how many steps of which file the last load read
    QPushButton *closeButton, *loadButton, *runButton;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    Model& model_;
    AnimationState& animation_;
    QTimer& timer_;
    const ScriptFolder& scriptFolder_;
    Prompts& prompts_;
};

}  // namespace kavrin
