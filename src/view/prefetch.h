// Fetching node records ahead of the frame loops. Frames reach their end nodes in an order the
// processor cannot foresee, and in a large model waiting for those records is most of the time
// of a redraw; asking for them a few frames early overlaps the waits.
#pragma once

#include "model/model.h"

namespace kavrin {

// How many frames ahead the end nodes are asked for.
constexpr int kPrefetchDistance = 16;

// Asks for the end nodes of frame F, when there is one. Always inlined: as a call, the compiler
// finds it without effect and drops it.
[[gnu::always_inline]] inline void prefetchFrameNodes(const Model& model, int f) {
    if (f > model.NFRAME()) return;
    const TFRAME& frame = model.FRAMES[f];
    __builtin_prefetch(&model.NODES.atOrZero(frame.I));
    __builtin_prefetch(&model.NODES.atOrZero(frame.J));
}

}  // namespace kavrin
