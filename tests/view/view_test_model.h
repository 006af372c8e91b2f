// A small model with one object of every kind the view draws, laid out so that its screen points
// are easy to read: on a 200 x 100 surface with VIEW_SCALE 1 and the plan view, the point
// (x, y, z) is drawn at (100 + x, 50 - y).
#pragma once

#include "model/model.h"
#include "view/canvas.h"
#include "view/recording_canvas.h"
#include "view/view_state.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace kavrin {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenPoint. Failed comparisons then print (x,y) instead of raw bytes.
inline void PrintTo(const ScreenPoint& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.y << ")";
}

}  // namespace kavrin

namespace kavrin::test {

// Objects are numbered from 1. Each table is sized with rebuild() before its entries are filled,
// and they refer to each other by number, so renumbering one means updating its users and the
// strings the tests expect.
inline Model smallViewModel() {
    Model m;
    m.NODES.rebuild(9);
    // Row 0 is padding so that row n is node n. Nodes 1 to 4 form a 40 x 20 rectangle at height 0
    // and node 5 is its centre; nodes 6 to 9 repeat the rectangle shifted by (10, 5, 10). Node 3
    // at (40, 20, 0) is therefore drawn at (140, 30).
    const double xyz[10][3] = {{0, 0, 0},   {0, 0, 0},   {40, 0, 0},  {40, 20, 0},  {0, 20, 0},
                               {20, 10, 0}, {10, 5, 10}, {50, 5, 10}, {50, 25, 10}, {10, 25, 10}};
    for (int n = 1; n <= 9; ++n)
        m.NODES[n].X = xyz[n][0], m.NODES[n].Y = xyz[n][1], m.NODES[n].Z = xyz[n][2];
    for (int dof = 1; dof <= 6; ++dof)
        m.NODES[1].FIX[size_t(dof)] = 1;  // fully fixed
    for (int dof = 1; dof <= 3; ++dof)
        m.NODES[2].FIX[size_t(dof)] = 1;  // pinned

    m.MATS.rebuild(1);
    m.MATS[1].NAME = "C35";
    m.SECTIONS.rebuild(2);
    m.SECTIONS[1].NAME = "B1", m.SECTIONS[1].TY = ELASTIC_BEAM_COLUMN,
    m.SECTIONS[1].COLOR = rgb(10, 20, 30);
    // Only section 1 gets a material; the frame properties test relies on section 2 having none to
    // show.
    m.SECTIONS[1].MAT = 1;
    m.SECTIONS[2].NAME = "LINK", m.SECTIONS[2].TY = RIGID_BEAM, m.SECTIONS[2].COLOR = rgb(1, 2, 3);

    m.FRAMES.rebuild(3);
    // Resets ANG to 0 on every call, so a frame's own angle must be set after its call, as is done
    // for frame 1 below.
    auto frame = [&](int f, int i, int j, int section, double tx, double ty, double tz) {
        TFRAME& r = m.FRAMES[f];
        r.I = i, r.J = j, r.SECNUM = section, r.TX = tx, r.TY = ty, r.TZ = tz, r.ANG = 0;
    };
    frame(1, 1, 2, 1, 0, 1, 0);
    frame(2, 2, 3, 2, 0, 0, 1);  // rigid beam: a dot, no line
    frame(3, 3, 4, 1, -1, 0, 0);
    m.FRAMES[1].ANG = 22.5;

    m.AREASECS.rebuild(2);
    m.AREASECS[1].NAME = "SLAB", m.AREASECS[1].TY = 1, m.AREASECS[1].COLOR = rgb(0, 128, 255);
    m.AREASECS[2].NAME = "OTHER", m.AREASECS[2].TY = 0, m.AREASECS[2].COLOR = rgb(9, 9, 9);
    m.SHELLS.rebuild(2);
    // Both shells use the same four nodes and differ only in their section, so any difference in
    // how they are drawn comes from the section.
    m.SHELLS[1].SECNUM = 1, m.SHELLS[1].I = 1, m.SHELLS[1].J = 2, m.SHELLS[1].K = 3,
    m.SHELLS[1].L = 4;
    m.SHELLS[2].SECNUM = 2, m.SHELLS[2].I = 1, m.SHELLS[2].J = 2, m.SHELLS[2].K = 3,
    m.SHELLS[2].L = 4;

    m.SOLIDS.rebuild(1);
    TSOLID& s = m.SOLIDS[1];
    // Node 5 is left out because it is the centre of the lower rectangle: P1 to P4 take the lower
    // corners 1 to 4, and P5 to P8 the upper corners 6 to 9.
    s.P1 = 1, s.P2 = 2, s.P3 = 3, s.P4 = 4, s.P5 = 6, s.P6 = 7, s.P7 = 8, s.P8 = 9;

    m.DIAPHS.rebuild(1);
    m.DIAPHS[1].NUM = 2, m.DIAPHS[1].SLAVE = {0, 3, 4, 5}, m.DIAPHS[1].MASTER = 5;

    // The empty entry fills index 0, which makes DEAD case 1 and LIVE case 2. The loads below name
    // their case by text, so the spelling must match.
    m.LOADCASES = {"", "DEAD", "LIVE"};
    m.LOADS.rebuild(3);
    TLOAD& point = m.LOADS[1];
    // DEAD holds one load of type 1 and one of type 2, LIVE a single load of type 1, so both the
    // chosen case and the chosen type change which loads match.
    point.TY = 1, point.NUM = 3, point.LCASE = "DEAD";
    point.F1 = 1400, point.F2 = -2600, point.F3 = 0, point.F4 = 0, point.F5 = 0, point.F6 = 3000000;
    TLOAD& element = m.LOADS[2];
    element.TY = 2, element.NUM = 1, element.LCASE = "DEAD", element.DIR = 3, element.F1 = -12.5;
    TLOAD& live = m.LOADS[3];
    live.TY = 1, live.NUM = 4, live.LCASE = "LIVE", live.F3 = -5000;
    return m;
}

// The plan view at one model unit per pixel, centred on the origin.
inline ViewState planView() {
    ViewState view;
    view.VIEW_SCALE = 1;
    return view;
}

inline std::string hex(Colour c) {
    // Room for '#', six hex digits and the terminating zero. For example, rgb(10, 20, 30) becomes
    // "#0a141e".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return text;
}

// One recorded primitive with the parts of the drawing state it uses, for example
// "ellipse (96,46)-(104,54) pen none brush solid #0000ff".
inline std::string describe(const DrawOp& op) {
    const DrawState& s = op.state;
    std::string text;
    // Appends to text, as pen and brush do, so each case below must assign its leading word first.
    auto points = [&](const char* separator) {
        for (size_t k = 0; k < op.points.size(); ++k) {
            if (k > 0) text += separator;
            text +=
                "(" + std::to_string(op.points[k].x) + "," + std::to_string(op.points[k].y) + ")";
        }
    };
    // With no pen the width and colour are left out, so values left in the state that do not
    // affect the drawing cannot fail a comparison.
    auto pen = [&] {
        text += s.penStyle == PenStyle::None
                    ? " pen none"
                    : " pen " + std::to_string(s.penWidth) + " " + hex(s.penColour);
    };
    auto brush = [&] {
        switch (s.brushStyle) {
            case BrushStyle::None:
                text += " brush none";
                break;
            case BrushStyle::Solid:
                text += " brush solid " + hex(s.brushColour);
                break;
            case BrushStyle::DiagonalCross:
                text += " brush cross " + hex(s.brushColour);
                break;
        }
    };
    switch (op.kind) {
        case DrawOp::Kind::Rectangle:
            text = "rectangle ";
            points("-");
            pen();
            brush();
            break;
        case DrawOp::Kind::Ellipse:
            text = "ellipse ";
            points("-");
            pen();
            brush();
            break;
        // Lines and polylines enclose no area, so their brush is left out of the text.
        case DrawOp::Kind::Line:
            text = "line ";
            points("-");
            pen();
            break;
        case DrawOp::Kind::Polygon:
            text = "polygon ";
            points(" ");
            pen();
            brush();
            break;
        case DrawOp::Kind::Polyline:
            text = "polyline ";
            points(" ");
            pen();
            break;
        case DrawOp::Kind::Text:
            text = "text ";
            // The empty separator suits a text's single position. The brush is included because it
            // fills the background behind the letters, while the pen is not used.
            points("");
            text += " \"" + op.text + "\" font " + s.fontName + " " + std::to_string(s.fontSize) +
                    " " + hex(s.fontColour);
            brush();
            break;
    }
    return text;
}

// Keeps the recording order, so comparing the whole list also checks what is drawn over what.
inline std::vector<std::string> describeAll(const RecordingCanvas& canvas) {
    std::vector<std::string> all;
    for (const DrawOp& op : canvas.ops())
        all.push_back(describe(op));
    return all;
}

}  // namespace kavrin::test
