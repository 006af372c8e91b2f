/*
 * Draws the section with DRAWSECTION on an off-screen canvas and returns its picture, or a null
 * QImage if the canvas cannot begin.
 */
#include "editors/section_image.h"

#include "editors/section_drawing.h"
#include "view/image_canvas.h"

namespace kavrin {

QImage renderSectionImage(const TSECTION& section, const SectionLook& look, double ratio) {
    ImageCanvas canvas;
    if (!canvas.begin(kSectionPreviewSize, kSectionPreviewSize, ratio)) return {};
    DRAWSECTION(canvas, section, look);
    canvas.end();
    return canvas.image();
}

}  // namespace kavrin
