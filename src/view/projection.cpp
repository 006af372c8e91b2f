/*
 * Turns model coordinates into whole screen pixels and stores them in the node and frame records.
 * Node points come first, because the points near the frame ends are interpolated from them. The
 * zoom fit measures the node points, changes offsets and scale, then projects again. A projection
 * copies the view's values, so a changed view needs a new one.
 */
#include "view/projection.h"

#include "model/parallel.h"
#include "view/prefetch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace kavrin {

Projection::Projection(const ViewState& view, int W, int H) {
    const double a = view.VIEW_AZIMUTH * std::numbers::pi / 180;
    const double b = view.VIEW_TILT * std::numbers::pi / 180;
    cosA_ = std::cos(a);
    sinA_ = std::sin(a);
    cosB_ = std::cos(b);
    sinB_ = std::sin(b);
    centreX_ = W / 2.0;
    centreY_ = H / 2.0;
    offX_ = view.VIEW_OFFX;
    offY_ = view.VIEW_OFFY;
    // Model units per pixel: at 2, a point 10 units right of the offset lands 5 pixels right of
    // centre.
    scale_ = view.VIEW_SCALE;
}

ScreenPoint project(const ViewState& view, int W, int H, double x, double y, double z) {
    return Projection(view, W, H)(x, y, z);
}

namespace {

// Runs WORK(first, last) over records 1..COUNT, a large table in parts at once: a redraw of a big
// model waits for its screen points.
void overRecords(int count, const std::function<void(int first, int last)>& work) {
    constexpr int kRecordsPerPart = 10000;
    // The ranges exclude their end, hence the + 1 here and the - 1 below; 1LL keeps the sum from
    // overflowing int.
    forEachRange(1, count + 1LL, partsFor(count, kRecordsPerPart),
                 [&](ItemRange range) { work(int(range.begin), int(range.end) - 1); });
}

// The axis marker and the release points of frames FIRST..LAST.
void frameAxes(Model& model, const Projection& projection, double markerLength, int first,
               int last) {
    for (int f = first; f <= last; ++f) {
        prefetchFrameNodes(model, f + kPrefetchDistance);
        TFRAME& frame = model.FRAMES[f];
        const TNODE& ni = model.NODES.atOrZero(frame.I);
        const TNODE& nj = model.NODES.atOrZero(frame.J);
        const double mx = (ni.X + nj.X) / 2, my = (ni.Y + nj.Y) / 2, mz = (ni.Z + nj.Z) / 2;
        const ScreenPoint mid = projection(mx, my, mz);
        frame.EX = mid.x;
        frame.EY = mid.y;
        const ScreenPoint tip =
            projection(mx + markerLength * frame.TX, my + markerLength * frame.TY,
                       mz + markerLength * frame.TZ);
        frame.FX = tip.x;
        frame.FY = tip.y;
        // Interpolates the node pixels, which include the displacement, unlike the midpoint above:
        // ends at 100 and 200 give 120 and 180.
        frame.CX = roundPixel(ni.DX + 0.2 * (nj.DX - ni.DX));
        frame.CY = roundPixel(ni.DY + 0.2 * (nj.DY - ni.DY));
        frame.DX = roundPixel(ni.DX + 0.8 * (nj.DX - ni.DX));
        frame.DY = roundPixel(ni.DY + 0.8 * (nj.DY - ni.DY));
    }
}

}  // namespace

void CAL_NODE_POINT(Model& model, const ViewState& view, int W, int H) {
    const Projection projection(view, W, H);
    const double d = view.DEFORM_SCALE;
    overRecords(model.NNODE(), [&](int first, int last) {
        for (int n = first; n <= last; ++n) {
            TNODE& node = model.NODES[n];
            const ScreenPoint p =
                projection(node.X + d * node.MX, node.Y + d * node.MY, node.Z + d * node.MZ);
            node.DX = p.x;
            node.DY = p.y;
        }
    });
}

void CAL_FRAME_AXIS(Model& model, const ViewState& view, int W, int H) {
    const Projection projection(view, W, H);
    // In model units; the projection divides by VIEW_SCALE again, so the marker keeps its pixel
    // length at every zoom.
    const double markerLength = 40 * view.VIEW_SCALE;
    overRecords(model.NFRAME(), [&](int first, int last) {
        frameAxes(model, projection, markerLength, first, last);
    });
}

void ZOOM_ALL(Model& model, ViewState& view, int W, int H) {
    // A surface without pixels (a collapsed window) has nothing to fit into.
    if (model.NNODE() == 0 || W <= 0 || H <= 0) return;
    CAL_NODE_POINT(model, view, W, H);
    // The first pass measures rounded pixels, which is coarse for a model covering few of them;
    // the second measures near the fitted scale.
    for (int pass = 0; pass < 2; ++pass) {
        int minX = model.NODES[1].DX, maxX = minX;
        int minY = model.NODES[1].DY, maxY = minY;
        for (int n = 2; n <= model.NNODE(); ++n) {
            const TNODE& node = model.NODES[n];
            minX = std::min(minX, node.DX);
            maxX = std::max(maxX, node.DX);
            minY = std::min(minY, node.DY);
            maxY = std::max(maxY, node.DY);
        }
        // Centre the projected bounding box, wherever the model lies: offsets measured from the
        // projected origin alone would leave a model far from the global origin off the screen.
        view.VIEW_OFFX += ((double(minX) + maxX) / 2 - W / 2.0) * view.VIEW_SCALE;
        // Both shifts convert pixels with the scale they were measured at, so VIEW_SCALE may
        // change only afterwards.
        view.VIEW_OFFY += ((double(minY) + maxY) / 2 - H / 2.0) * view.VIEW_SCALE;
        const double rx = (double(maxX) - minX) / (0.8 * W);
        const double ry = (double(maxY) - minY) / (0.8 * H);
        const double m = ry > rx ? ry : rx;
        // A box 1280 pixels wide on an 800 pixel surface gives m = 1280 / 640 = 2, and doubling
        // the scale halves it to 640. A zero extent would make the scale 0, a divisor in the
        // projection.
        view.VIEW_SCALE = m != 0 ? view.VIEW_SCALE * m : 1;
        CAL_NODE_POINT(model, view, W, H);
    }
}

void setPresetView(Model& model, ViewState& view, PresetView preset, int W, int H) {
    switch (preset) {
        case PresetView::XY:
            view.VIEW_AZIMUTH = 0, view.VIEW_TILT = 0;
            break;
        case PresetView::XZ:
            // With this tilt the vertical term becomes -z, so screen y falls as Z rises.
            view.VIEW_AZIMUTH = 0, view.VIEW_TILT = -90;
            break;
        case PresetView::YZ:
            view.VIEW_AZIMUTH = 90, view.VIEW_TILT = -90;
            break;
    }
    // The fit depends on the angles, so they are set first. Frame points stay stale until
    // CAL_FRAME_AXIS runs.
    ZOOM_ALL(model, view, W, H);
}

}  // namespace kavrin
