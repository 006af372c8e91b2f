// The drawing surface as the layer routines see it: a raster of width() x height() pixels with
// one pen, brush and font state that persists between calls, and a handful of primitives.
// Each routine sets the parts of the state it needs and inherits the rest from whatever drew
// before it. Implementations: a QPainter canvas for the window and for PNG files, and a
// recording canvas for tests.
#pragma once

#include "model/colour.h"

#include <span>
#include <string>
#include <string_view>

namespace kavrin {

enum class PenStyle { Solid, None };
enum class BrushStyle { Solid, None, DiagonalCross };

struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct DrawState {
    Colour penColour = rgb(0, 0, 0);
    int penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    Colour brushColour = rgb(255, 255, 255);
    BrushStyle brushStyle = BrushStyle::Solid;
    std::string fontName;
    int fontSize = 10;  // points
    Colour fontColour = rgb(0, 0, 0);

    bool operator==(const DrawState&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    void setPenColour(Colour c) { state_.penColour = c; }
    void setPenWidth(int w) { state_.penWidth = w; }
    void setPenStyle(PenStyle s) { state_.penStyle = s; }
    void setBrushColour(Colour c) { state_.brushColour = c; }
    void setBrushStyle(BrushStyle s) { state_.brushStyle = s; }
    void setFontName(std::string_view name) {
        if (state_.fontName != name) state_.fontName = name;
    }
    void setFontSize(int points) { state_.fontSize = points; }
    void setFontColour(Colour c) { state_.fontColour = c; }
    const DrawState& state() const { return state_; }

    // The rectangle with corners (x1, y1) and (x2, y2): filled with the brush, outlined with the
    // pen.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // The ellipse inscribed in that rectangle: filled with the brush, outlined with the pen.
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    // A line with the pen.
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // A closed polygon: filled with the brush (hatch lines in the brush colour over whatever
    // lies below for DiagonalCross), outlined with the pen.
    virtual void polygon(std::span<const ScreenPoint> points) = 0;
    // Connected lines with the pen through POINTS in order (not closed unless the last point
    // repeats the first).
    virtual void polyline(std::span<const ScreenPoint> points) = 0;
    // TEXT with its top-left corner at (x, y) in the font; its background box is filled with the
    // brush colour when the brush is solid, left transparent otherwise.
    virtual void text(int x, int y, std::string_view text) = 0;

    // Completes any drawing the implementation has held back; the surface is then up to date.
    virtual void flush() {}

protected:
    DrawState state_;
};

}  // namespace kavrin
