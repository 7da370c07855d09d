/*
 * Walks the n + 1 offsets once, stops at the first refusal, and otherwise returns the widest gap
 * between neighbours, from which a caller can size one buffer for all shapes.
 */
#include "ragged.h"

#include "peldrin_batch.h"

namespace batch {

RaggedCheck CheckRagged(const Vertex *vertices, int32_t vertexCount, const int32_t *offsets, int32_t n) {
    if (n < 0 || vertexCount < 0) return {PELDRIN_BATCH_NEGATIVE_COUNT, 0};
    if (n == 0) return {0, 0};
    if (offsets == nullptr || (vertices == nullptr && vertexCount > 0)) return {PELDRIN_BATCH_NULL_ARRAY, 0};
    int32_t longest = 0;
    int32_t previous = offsets[0];
    if (previous < 0 || previous > vertexCount) return {PELDRIN_BATCH_BAD_OFFSETS, 0};
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t next = offsets[i];
        // Equal neighbours pass as an empty shape: {0, 3, 3} is accepted, {0, 3, 2} is refused.
        if (next < previous || next > vertexCount) return {PELDRIN_BATCH_BAD_OFFSETS, 0};
        // Both lie in [0, vertexCount], so the difference cannot overflow.
        if (next - previous > longest) longest = next - previous;
        previous = next;
    }
    return {0, longest};
}

}  // namespace batch
