// The bytes of a PNG file of an image: what kavrin-cli's pictures and the windows' "PNG..." write.
#pragma once

#include <string>

class QImage;

namespace kavrin {

// IMAGE as the bytes of a PNG file.
std::string pngBytes(const QImage& image);

}  // namespace kavrin
