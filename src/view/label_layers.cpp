// The layers that write text: node, frame, shell and solid numbers and the load labels.
#include "model/number_format.h"
#include "view/drawing.h"
#include "view/projection.h"

namespace kavrin {

namespace {

// Each layer here calls this first, as the canvas keeps the style of whatever was drawn before.
// The solid brush gives the text its coloured box; the font name is left as it is.
void labelStyle(Canvas& canvas, Colour background) {
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColour(background);
    canvas.setFontColour(rgb(0, 0, 0));
    canvas.setFontSize(10);
}

// Whether load record LOAD of type TY belongs to the case on show.
bool shownLoad(const Model& model, const ViewState& view, const TLOAD& load, int ty) {
    // SHOW_LOAD_CASE is a position in LOADCASES, and LCASE is matched with the entry found there,
    // not with the position. Callers must first check that it lies in 1 to NLOADCASE.
    return load.TY == ty && load.LCASE == model.LOADCASES[size_t(view.SHOW_LOAD_CASE)];
}

}  // namespace

// Uses the screen points stored in the nodes and projects nothing, so DX and DY must already be up
// to date for this view and canvas size.
void DRAW_NODENUM(Canvas& canvas, const Model& model) {
    labelStyle(canvas, rgb(255, 255, 0));
    for (int n = 1; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        canvas.text(node.DX, node.DY, formatInt(n));
    }
}

void DRAW_FRAMENUM(Canvas& canvas, const Model& model, const ViewState& view) {
    labelStyle(canvas, rgb(0, 255, 0));
    // Between the node points of the undeformed model, so that the label stays at the frame's
    // undeformed midpoint, with the pick and the element loads, when a deformed shape is shown.
    // Without a deformed shape these are the node points on show.
    const Projection undeformed(view, canvas.width(), canvas.height());
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        // A frame with an end missing from the node table has no midpoint and gets no label.
        if (!model.NODES.contains(frame.I) || !model.NODES.contains(frame.J)) continue;
        const TNODE& ni = model.NODES[frame.I];
        const TNODE& nj = model.NODES[frame.J];
        const ScreenPoint pi = undeformed(ni.X, ni.Y, ni.Z), pj = undeformed(nj.X, nj.Y, nj.Z);
        // Dividing by 2.0 keeps the half for roundPixel: 10 and 13 give 11.5, where integer
        // division would give 11.
        canvas.text(roundPixel((pi.x + pj.x) / 2.0), roundPixel((pi.y + pj.y) / 2.0), formatInt(f));
    }
}

void DRAW_AREANUM(Canvas& canvas, const Model& model) {
    labelStyle(canvas, rgb(128, 128, 128));
    for (int s = 1; s <= model.NSHELL(); ++s) {
        const TSHELL& shell = model.SHELLS[s];
        // Only shells whose area section has TY 1 are numbered; a missing section gives the zero
        // record, and the shell is skipped.
        if (model.AREASECS.atOrZero(shell.SECNUM).TY != 1) continue;
        double sumX = 0, sumY = 0;
        // The average needs all four corners, so one missing from the table drops the label. A
        // node named twice counts twice: DX of 0, 30, 60 and 60 put the label at 37.5.
        bool inTable = true;
        for (int corner : {shell.I, shell.J, shell.K, shell.L}) {
            inTable = inTable && model.NODES.contains(corner);
            if (!inTable) break;
            sumX += model.NODES[corner].DX;
            sumY += model.NODES[corner].DY;
        }
        if (inTable) canvas.text(roundPixel(sumX / 4), roundPixel(sumY / 4), formatInt(s));
    }
}

// Writes each number at the mean of the eight corners' stored screen points, which must be up to
// date as for the nodes. Corners count from 1, and one missing from the table leaves the solid
// without a label.
void DRAW_SOLID_NUM(Canvas& canvas, const Model& model) {
    labelStyle(canvas, rgb(128, 128, 128));
    for (int s = 1; s <= model.NSOLID(); ++s) {
        const TSOLID& solid = model.SOLIDS[s];
        double sumX = 0, sumY = 0;
        bool inTable = true;
        for (int k = 1; k <= 8 && inTable; ++k) {
            inTable = model.NODES.contains(solid.corner(k));
            if (!inTable) break;
            sumX += model.NODES[solid.corner(k)].DX;
            sumY += model.NODES[solid.corner(k)].DY;
        }
        if (inTable) canvas.text(roundPixel(sumX / 8), roundPixel(sumY / 8), formatInt(s));
    }
}

void DRAW_PLOAD(Canvas& canvas, const Model& model, const ViewState& view) {
    labelStyle(canvas, rgb(240, 240, 240));
    // Must stay ahead of the loop, because shownLoad() looks up LOADCASES at this position. With
    // no case on show the layer writes nothing.
    if (view.SHOW_LOAD_CASE < 1 || view.SHOW_LOAD_CASE > model.NLOADCASE()) return;
    for (int t = 1; t <= model.NLOAD(); ++t) {
        const TLOAD& load = model.LOADS[t];
        // For records of type 1, NUM is a node number.
        if (!shownLoad(model, view, load, 1) || !model.NODES.contains(load.NUM)) continue;
        const TNODE& node = model.NODES[load.NUM];
        // F1 to F3 are divided by 1000 and written without decimals: 12000 reads 12, and 400 reads
        // 0.
        canvas.text(
            node.DX, node.DY,
            formatPattern("%0.0f,%0.0f,%0.0f", {load.F1 / 1000, load.F2 / 1000, load.F3 / 1000}));
        // F4 to F6 are divided by 1000000 instead, and go 15 pixels lower so that they stand
        // beneath the first three values.
        canvas.text(node.DX, node.DY + 15,
                    formatPattern("%0.0f,%0.0f,%0.0f",
                                  {load.F4 / 1000000, load.F5 / 1000000, load.F6 / 1000000}));
    }
}

void DRAW_FLOAD(Canvas& canvas, const Model& model, const ViewState& view) {
    labelStyle(canvas, rgb(255, 255, 0));
    if (view.SHOW_LOAD_CASE < 1 || view.SHOW_LOAD_CASE > model.NLOADCASE()) return;
    for (int t = 1; t <= model.NLOAD(); ++t) {
        const TLOAD& load = model.LOADS[t];
        // For records of type 2, NUM is a frame number, and the label goes to the screen point
        // stored in that frame.
        if (!shownLoad(model, view, load, 2) || !model.FRAMES.contains(load.NUM)) continue;
        const TFRAME& frame = model.FRAMES[load.NUM];
        // F1 is written unscaled, unlike the node loads: DIR 3 with F1 2.5 reads 3,2.50.
        canvas.text(frame.EX, frame.EY, formatPattern("%D,%0.2F", {load.DIR, load.F1}));
    }
}

}  // namespace kavrin
