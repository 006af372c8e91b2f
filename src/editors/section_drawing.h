// The section preview of the frame section editor: a to-scale picture of one frame section with
// its fibre grid and bars, on a 200 x 200 surface.
#pragma once

#include "model/model.h"
#include "view/canvas.h"

namespace kavrin {

// Size of the preview surface, in pixels; the section's centre is drawn at its middle.
constexpr int kSectionPreviewSize = 200;

// Draws SECTION on CANVAS (a kSectionPreviewSize square): the cleared surface with its border,
// then the outline of the shape, the grid lines in blue, the bars in red and blue and, for
// rectangles, I-shapes and boxes, the line "NUM OF FIBERS = N". The larger of T1 and T2 spans
// 160 pixels; every pixel offset is rounded on its own, halves to even. Only the cleared surface
// is drawn for a section without size (T1 and T2 not above 0) or of an unrecognised shape. A row
// of one bar spread from corner to corner draws it in the middle of its row, where the fibre
// layout places it. Counts above 4096 are drawn as 4096: their lines lie closer than a pixel
// apart, and the preview stays quick whatever count is typed. Never throws.
// The frame section editor's preview (Define > Frame Section); kavrin-cli render-section.
void DRAWSECTION(Canvas& canvas, const TSECTION& section);

// The number the preview writes after "NUM OF FIBERS = " for SECTION: the grid and bar count of
// a rectangle by FIBTY, 2 FX + FY for an I-shape, 2 FX + 2 FY for a box (the cells drawn: the
// fibre layout places none in a box); 0 for other shapes, which show no count.
long long previewFiberCount(const TSECTION& section);

}  // namespace kavrin
