// The section preview of the frame section editor: a to-scale picture of one frame section with
// its fibre grid, its core and its bars, on a 200 x 200 surface.
#pragma once

#include "model/model.h"
#include "model/section_properties.h"
#include "model/settings.h"
#include "view/canvas.h"

#include <string>

namespace kavrin {

// Size of the preview surface, in pixels; the section's centre is drawn at its middle.
constexpr int kSectionPreviewSize = 200;

// What the preview shows of a section's materials: how its fibres use them (bars, a core apart
// from the cover) and the name of its own material.
struct SectionLook {
    FiberMaterials materials;
    std::string material;  // the section's material, empty when it has none
};

// The look of SECTION in MODEL (fiberMaterials()).
SectionLook sectionLook(const Model& model, const Settings& settings, const TSECTION& section);

// Draws SECTION on CANVAS (a kSectionPreviewSize square) as LOOK says it is made: the cleared
// surface with its border, a legend in the top left corner (the colours of the cover, the core
// and the bars of a concrete section; of any other section its material and that it has no bars,
// not being concrete), then the shape filled in its material's colour, the core inside the hoops'
// centre line in its own colour with the hoops as its outline where it is laid out apart, the
// fibre grid in blue, the bars in red (X groups) and blue (Y groups) where the section has bars,
// and the line "NUM OF FIBERS = N" with the fibres the script writes. The larger of T1 and T2
// spans 160 pixels; every pixel offset is rounded on its own, halves to even. Only the cleared
// surface is drawn for a section without size (T1 and T2 not above 0), and with a line saying so
// for a shape without fibres. A row of one bar spread from corner to corner draws it in the
// middle of its row, where the fibre layout places it. Counts above 4096 are drawn as 4096: their
// lines lie closer than a pixel apart, and the preview stays quick whatever count is typed. Never
// throws.
// The frame section editor's preview (Define > Frame Section); kavrin-cli render-section.
void DRAWSECTION(Canvas& canvas, const TSECTION& section, const SectionLook& look);

}  // namespace kavrin
