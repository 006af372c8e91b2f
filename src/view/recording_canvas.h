// A canvas that draws nothing and records every primitive with the drawing state it was drawn
// in, so that tests can check what a layer drew without looking at pixels.
#pragma once

#include "view/canvas.h"

#include <string>
#include <vector>

namespace kavrin {

struct DrawOp {
    enum class Kind { Rectangle, Ellipse, Line, Polygon, Polyline, Text };

    Kind kind;
    std::vector<ScreenPoint> points;  // the two corners or ends, or the points in order
    std::string text;
    DrawState state;
};

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }

    void rectangle(int x1, int y1, int x2, int y2) override {
        record(DrawOp::Kind::Rectangle, {{x1, y1}, {x2, y2}});
    }
    void ellipse(int x1, int y1, int x2, int y2) override {
        record(DrawOp::Kind::Ellipse, {{x1, y1}, {x2, y2}});
    }
    void line(int x1, int y1, int x2, int y2) override {
        record(DrawOp::Kind::Line, {{x1, y1}, {x2, y2}});
    }
    void polygon(std::span<const ScreenPoint> points) override {
        record(DrawOp::Kind::Polygon, {points.begin(), points.end()});
    }
    void polyline(std::span<const ScreenPoint> points) override {
        record(DrawOp::Kind::Polyline, {points.begin(), points.end()});
    }
    void text(int x, int y, std::string_view text) override {
        record(DrawOp::Kind::Text, {{x, y}}, std::string(text));
    }

    const std::vector<DrawOp>& ops() const { return ops_; }
    void clear() { ops_.clear(); }

private:
    void record(DrawOp::Kind kind, std::vector<ScreenPoint> points, std::string text = {}) {
        ops_.push_back({kind, std::move(points), std::move(text), state_});
    }

    int width_, height_;
    std::vector<DrawOp> ops_;
};

}  // namespace kavrin
