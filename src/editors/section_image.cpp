/*
 * Paints the section preview off screen into an image, which is taken from the canvas only after
 * painting has ended.
 */
#include "editors/section_image.h"

#include "editors/section_drawing.h"
#include "view/image_canvas.h"

namespace kavrin {

QImage renderSectionImage(const TSECTION& section, double ratio) {
    ImageCanvas canvas;
    if (!canvas.begin(kSectionPreviewSize, kSectionPreviewSize, ratio)) return {};
    DRAWSECTION(canvas, section);
    canvas.end();
    return canvas.image();
}

}  // namespace kavrin
