// The checks of a batch's ragged layout: one vertex array cut into shapes
// by n + 1 offsets.
#pragma once

#include <cstdint>

#include "peldrin.h"

namespace batch {

struct RaggedCheck {
    int32_t code;     // 0, or the PELDRIN_BATCH_ refusal
    int32_t longest;  // the most vertices of any one shape
};

// Offsets must lie in [0, vertexCount] and never decrease; null arrays are
// refused only where they would be read.
RaggedCheck CheckRagged(const Vertex *vertices, int32_t vertexCount, const int32_t *offsets, int32_t n);

}  // namespace batch
