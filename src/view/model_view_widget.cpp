/*
 * Shows the model by way of an off-screen image: commands mark a draw as pending and call
 * update(), and the next paint brings the image up to date and copies it to the window.
 * animationStep_ decides whether that image holds the model or an animation step. Mouse events go
 * to the navigation functions in widget coordinates, and respond() turns their answers into
 * signals and a redraw.
 */
#include "view/model_view_widget.h"

#include "view/animation_frame.h"
#include "view/drawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kavrin {

namespace {

MouseButton buttonOf(const QMouseEvent* event) {
    switch (event->button()) {
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        // Extra buttons, such as the side buttons of a mouse, count as the left one.
        default:
            return MouseButton::Left;
    }
}

}  // namespace

ModelViewWidget::ModelViewWidget(Model& model, ViewState& view, QWidget* parent)
    : QWidget(parent), model_(model), view_(view) {
    setObjectName("modelView");
    // Tells Qt that paintEvent covers the whole widget, so the background is not erased before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ModelViewWidget::redraw() {
    // Step 0 makes paintEvent choose the model, so a history pointer left from an animation is no
    // longer read.
    animationStep_ = 0;
    drawPending_ = true;
    update();
}

void ModelViewWidget::showAnimationStep(const AnimationHistory& history, int S, double scale) {
    animationHistory_ = &history;
    animationStep_ = S;
    animationScale_ = scale;
    drawPending_ = true;
    update();
}

void ModelViewWidget::zoomAll() {
    ZOOM_ALL(model_, view_, width(), height());
    redraw();
}

void ModelViewWidget::showPresetView(PresetView preset) {
    setPresetView(model_, view_, preset, width(), height());
    redraw();
}

void ModelViewWidget::setMouseMode(MouseMode mode) {
    // The qualification is needed: the member function hides the free function of the same name,
    // and a plain call would look for the member.
    const std::string status = kavrin::setMouseMode(view_, mode);
    if (!status.empty()) emit statusTextChanged(QString::fromStdString(status));
}

void ModelViewWidget::turnWheel(int notches) {
    if (notches == 0) return;
    // A negative count runs up to 0, where the second loop has nothing to do; one redraw then
    // serves all the notches.
    for (; notches < 0; ++notches)
        FormMouseWheelDown(view_);
    for (; notches > 0; --notches)
        FormMouseWheelUp(view_);
    redraw();
}

void ModelViewWidget::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    // A changed size or pixel ratio, as after a move to another screen, also forces a draw. Other
    // paints, such as uncovering the window, only copy the image.
    if (drawPending_ || surface_.width() != width() || surface_.height() != height() ||
        surface_.image().devicePixelRatio() != ratio) {
        if (surface_.begin(width(), height(), ratio)) {
            if (animationStep_ > 0 && animationHistory_)
                DRAW_ANIMATION(surface_, model_, *animationHistory_, view_, animationStep_,
                               animationScale_);
            else
                DRAW_STRU(surface_, model_, view_);
            surface_.end();
        }
        drawPending_ = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.image());
}

void ModelViewWidget::resizeEvent(QResizeEvent*) {
    redraw();
}

void ModelViewWidget::mousePressEvent(QMouseEvent* event) {
    // The pick answers to the screen points on show; bring them up to date when a redraw that
    // would move them is still to come.
    if (drawPending_ && (view_.MOUSE_MODE == MOUSE_SELECT || view_.MOUSE_MODE == MOUSE_PICK_NODE)) {
        CAL_NODE_POINT(model_, view_, width(), height());
        CAL_FRAME_AXIS(model_, view_, width(), height());
    }
    const QPoint p = event->position().toPoint();
    respond(viewMouseDown(model_, view_, buttonOf(event), p.x(), p.y()));
}

void ModelViewWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    respond(viewMouseMove(view_, p.x(), p.y(), width(), height()));
}

void ModelViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    respond(viewMouseUp(view_, p.x(), p.y(), width(), height()));
}

void ModelViewWidget::addWheelDelta(int eighths) {
    wheelRemainder_ += eighths;
    // The division truncates toward zero, so the remainder keeps its sign: turns of -100 and then
    // -50 add up to -150, which gives one notch down and leaves -30.
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    turnWheel(notches);
}

void ModelViewWidget::wheelEvent(QWheelEvent* event) {
    addWheelDelta(event->angleDelta().y());
    // Accepting the event keeps Qt from handing it to the parent, which could count the same turn
    // again.
    event->accept();
}

void ModelViewWidget::respond(const ViewResponse& response) {
    // The pick has already stored the frame in SEL_FRAME. The pick signals go out before the
    // redraw is scheduled.
    if (response.showFrameProperties) emit framePicked(view_.SEL_FRAME);
    if (response.pickedNode != 0) emit nodePicked(response.pickedNode);
    if (response.redraw) redraw();
    if (!response.status.empty()) emit statusTextChanged(QString::fromStdString(response.status));
}

}  // namespace kavrin
