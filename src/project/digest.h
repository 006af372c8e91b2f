// SHA-256 of a model file, which a project keeps to notice that the model changed since it was
// saved, and of a model's layout, which a suite keeps to know the model its results belong to.
#pragma once

#include "model/model.h"

#include <string>
#include <string_view>

namespace kavrin {

// The SHA-256 of BYTES as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

// The SHA-256 of what the recorder files of MODEL are laid out by: its nodes with their
// coordinates and the end nodes of its frames, shells and solids. Results of a model of another
// digest are results of another model, whatever its file is called.
std::string modelDigest(const Model& model);

}  // namespace kavrin
