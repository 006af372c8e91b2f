// The layers that draw the model's objects: nodes, supports, frames, the picked frame, frame
// axes, diaphragms, shells, release dots and solids.
#include "view/drawing.h"
#include "view/prefetch.h"

#include <array>

namespace kavrin {

namespace {

ScreenPoint pointOf(const TNODE& node) {
    return {node.DX, node.DY};
}

// Draws with whatever pen is current, so callers set width, style and colour first.
void lineBetween(Canvas& canvas, const TNODE& a, const TNODE& b) {
    canvas.line(a.DX, a.DY, b.DX, b.DY);
}

bool frameDrawable(const Model& model, const TFRAME& frame) {
    return model.NODES.contains(frame.I) && model.NODES.contains(frame.J);
}

}  // namespace

void DRAW_NODE(Canvas& canvas, const Model& model) {
    canvas.setBrushColour(rgb(0, 0, 255));
    // The style persists, so every later layer that draws lines has to set Solid again.
    canvas.setPenStyle(PenStyle::None);
    canvas.setBrushStyle(BrushStyle::Solid);
    for (int n = 1; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        canvas.ellipse(node.DX - 4, node.DY - 4, node.DX + 4, node.DY + 4);
    }
}

void DRAW_FIX(Canvas& canvas, const Model& model, const ViewState& view) {
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setPenStyle(PenStyle::None);
    for (int n = 1; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        int k = 0;
        // Degrees of freedom sit at 1 to 6 in FIX. The flags are added up, so 1, 1, 1, 0, 0, 0
        // gives k = 3 and the colour COLOR_TABLE[3].
        for (int dof = 1; dof <= 6; ++dof)
            k += node.FIX[size_t(dof)];
        // A free node (k = 0) gets no square, and the upper bound keeps k a valid index into
        // COLOR_TABLE.
        if (k <= 0 || k >= int(view.COLOR_TABLE.size())) continue;
        canvas.setBrushColour(view.COLOR_TABLE[size_t(k)]);
        canvas.rectangle(node.DX - 5, node.DY - 5, node.DX + 5, node.DY + 5);
    }
}

void DRAW_FRAME(Canvas& canvas, const Model& model) {
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Solid);
    for (int f = 1; f <= model.NFRAME(); ++f) {
        // Asks early for the nodes of a frame further on, to have them in cache when the loop gets
        // there; nothing below depends on it.
        prefetchFrameNodes(model, f + kPrefetchDistance);
        const TFRAME& frame = model.FRAMES[f];
        const TSECTION& section = model.SECTIONS.atOrZero(frame.SECNUM);
        // Rigid beams get no line here; DRAW_MOMENT_RELEASE marks them with a dot instead.
        if (section.TY == RIGID_BEAM || !frameDrawable(model, frame)) continue;
        canvas.setPenColour(section.COLOR);
        lineBetween(canvas, model.NODES[frame.I], model.NODES[frame.J]);
    }
}

void DRAW_SEL_FRAME(Canvas& canvas, const Model& model, const ViewState& view) {
    // Returns before the pen is touched, so with no valid pick the next layer inherits the pen as
    // DRAW_FRAME left it.
    if (view.SEL_FRAME == 0 || !model.FRAMES.contains(view.SEL_FRAME)) return;
    const TFRAME& frame = model.FRAMES[view.SEL_FRAME];
    if (!frameDrawable(model, frame)) return;
    canvas.setPenWidth(5);
    canvas.setPenColour(rgb(255, 255, 0));
    canvas.setPenStyle(PenStyle::Solid);
    lineBetween(canvas, model.NODES[frame.I], model.NODES[frame.J]);
}

void DRAW_FRAMEAXIS(Canvas& canvas, const Model& model) {
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(rgb(0, 128, 0));
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        // The ends come from the frame itself, yet a frame with a missing node is still left out,
        // as in the other layers.
        if (frameDrawable(model, frame)) canvas.line(frame.EX, frame.EY, frame.FX, frame.FY);
    }
}

void DRAW_DIAPH(Canvas& canvas, const Model& model) {
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(rgb(128, 128, 128));
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        const TDIAPH& diaphragm = model.DIAPHS[d];
        if (!model.NODES.contains(diaphragm.MASTER)) continue;
        const TNODE& master = model.NODES[diaphragm.MASTER];
        // Slaves are stored from index 1. The second bound stops at the end of the list if NUM is
        // larger: NUM = 5 with a size of 4 visits 1, 2 and 3.
        for (int j = 1; j <= diaphragm.NUM && j < int(diaphragm.SLAVE.size()); ++j) {
            const int slave = diaphragm.SLAVE[size_t(j)];
            if (model.NODES.contains(slave)) lineBetween(canvas, master, model.NODES[slave]);
        }
    }
}

void DRAW_AREA(Canvas& canvas, const Model& model) {
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(rgb(0, 0, 0));
    canvas.setBrushStyle(BrushStyle::DiagonalCross);
    for (int s = 1; s <= model.NSHELL(); ++s) {
        const TSHELL& shell = model.SHELLS[s];
        const TAREASEC& section = model.AREASECS.atOrZero(shell.SECNUM);
        if (section.TY != 1) continue;
        const int corners[] = {shell.I, shell.J, shell.K, shell.L};
        std::array<ScreenPoint, 4> points;
        bool inTable = true;
        for (int c = 0; c < 4; ++c) {
            // Once false it stays false: if J is missing, K and L are not looked up and the whole
            // shell is skipped below.
            inTable = inTable && model.NODES.contains(corners[c]);
            if (inTable) points[size_t(c)] = pointOf(model.NODES[corners[c]]);
        }
        if (!inTable) continue;
        // Only the colour changes per shell; the hatch style set before the loop holds for all of
        // them.
        canvas.setBrushColour(section.COLOR);
        canvas.polygon(points);
    }
    canvas.setBrushStyle(BrushStyle::None);
    // Later layers inherit this style. DRAW_MOMENT_RELEASE sets a brush colour but no style, so
    // without this line its dots would be hatched when shell labels are off.
    canvas.setBrushStyle(BrushStyle::Solid);
}

void DRAW_MOMENT_RELEASE(Canvas& canvas, const Model& model) {
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setBrushColour(rgb(255, 0, 0));
    // Most models have no rigid beams: then the frames need not be visited again.
    bool anyRigid = false;
    for (int s = 1; s <= model.NSECTION() && !anyRigid; ++s)
        anyRigid = model.SECTIONS[s].TY == RIGID_BEAM;
    // The pen width, pen style and red brush set above stay in force even on this return, so later
    // layers inherit them with or without rigid beams.
    if (!anyRigid) return;
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        const TSECTION& section = model.SECTIONS.atOrZero(frame.SECNUM);
        if (section.TY != RIGID_BEAM || !frameDrawable(model, frame)) continue;
        canvas.setPenColour(section.COLOR);
        const TNODE& ni = model.NODES[frame.I];
        const TNODE& nj = model.NODES[frame.J];
        // Integer halves, truncated toward zero.
        const int x = (ni.DX + nj.DX) / 2, y = (ni.DY + nj.DY) / 2;
        // For end points at x = 101 and 104 the centre is 205 / 2 = 102, and the box runs from 97
        // to 107.
        canvas.ellipse(x - 5, y - 5, x + 5, y + 5);
    }
}

void DRAW_SOLID(Canvas& canvas, const Model& model) {
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColour(rgb(0, 0, 0));
    for (int s = 1; s <= model.NSOLID(); ++s) {
        const TSOLID& solid = model.SOLIDS[s];
        std::array<ScreenPoint, 9> p;  // P1..P8 at 1..8
        bool inTable = true;
        // Stops at the first missing corner, which leaves p partly filled, so the solid has to be
        // skipped before anything is drawn.
        for (int k = 1; k <= 8 && inTable; ++k) {
            inTable = model.NODES.contains(solid.corner(k));
            if (inTable) p[size_t(k)] = pointOf(model.NODES[solid.corner(k)]);
        }
        if (!inTable) continue;
        // The first corner is repeated because polyline does not close the outline itself.
        const ScreenPoint bottom[] = {p[1], p[2], p[3], p[4], p[1]};
        const ScreenPoint top[] = {p[5], p[6], p[7], p[8], p[5]};
        canvas.polyline(bottom);
        canvas.polyline(top);
        // Joins corner k to k + 4 (1 to 5, up to 4 to 8): four uprights that complete the twelve
        // edges with the four of each outline.
        for (int k = 1; k <= 4; ++k)
            canvas.line(p[size_t(k)].x, p[size_t(k)].y, p[size_t(k + 4)].x, p[size_t(k + 4)].y);
    }
}

}  // namespace kavrin
