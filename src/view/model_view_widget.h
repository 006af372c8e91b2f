// The model view's drawing surface: fills its panel, draws DRAW_STRU at its current
// size, and turns mouse presses, moves, releases and wheel turns into the view's navigation.
// It holds no model data of its own: the model and the view state belong to the main window.
#pragma once

#include "model/animation_history.h"
#include "model/model.h"
#include "view/image_canvas.h"
#include "view/navigation.h"
#include "view/projection.h"
#include "view/view_state.h"

#include <QWidget>

namespace kavrin {

class ModelViewWidget : public QWidget {
    Q_OBJECT

public:
    ModelViewWidget(Model& model, ViewState& view, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {1015, 593}; }
    QSize minimumSizeHint() const override { return {100, 80}; }

    // The image shown, as last drawn.
    const QImage& surface() const { return surface_.image(); }

public slots:
    // DRAW_STRU at the next paint. Every command that changes what is shown ends with it.
    void redraw();
    // DRAW_ANIMATION of step S of HISTORY at the next paint: a tick of the animation timer.
    // HISTORY must last until the next redraw(), which draws the model again.
    void showAnimationStep(const kavrin::AnimationHistory& history, int S, double scale);
    // View > Zoom All (ZoomAll).
    void zoomAll();
    // View > XY View, XZ View, YZ View (ViewXY, 11, 12).
    void showPresetView(kavrin::PresetView preset);
    // View > Pan, Rotate View; SelectElement, NoMouseAction. Reports the status text, if any.
    void setMouseMode(kavrin::MouseMode mode);
    // NOTCHES wheel notches: negative down (zoom in), positive up (zoom out).
    void turnWheel(int notches);
    // A wheel turn of EIGHTHS eighths of a degree (Qt's angle delta; 120 a notch), here or passed
    // on by the main window: whole notches zoom, the rest adds up with the next turn.
    void addWheelDelta(int eighths);

signals:
    // The text of status panel 1: "Pan", "Rotate View", "Select Elem" or "None".
    void statusTextChanged(const QString& text);
    // A pick found FRAME (now SEL_FRAME): the window shows Frame Properties; the view redraws.
    void framePicked(int frame);
    // In node-picking mode a click found NODE, for the Curves window.
    void nodePicked(int node);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void respond(const ViewResponse& response);

    Model& model_;
    ViewState& view_;
    ImageCanvas surface_;
    bool drawPending_ = true;
    int animationStep_ = 0;   // step of the animation frame to draw, 0 for the model
    double animationScale_ = 0;  // its magnification
    const AnimationHistory* animationHistory_ = nullptr;
    int wheelRemainder_ = 0;  // eighths of a degree not yet a whole notch
};

}  // namespace kavrin
