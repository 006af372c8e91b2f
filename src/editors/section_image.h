// The section preview as a picture (Qt Gui, no widgets): for the frame section editor's image and
// for kavrin-cli render-section.
#pragma once

#include "editors/section_drawing.h"

#include <QImage>

namespace kavrin {

// DRAWSECTION of SECTION as LOOK says it is made, on a fresh 200 x 200 picture of RATIO device
// pixels per pixel (2 gives a 400 x 400 image of the same drawing). Returns a null image when one
// of that size cannot be made.
QImage renderSectionImage(const TSECTION& section, const SectionLook& look, double ratio = 1.0);

}  // namespace kavrin
