/*
 * Wraps malloc, calloc and free, with one countdown shared by both allocators.
 */
#include "canvas/allocate.h"

#include <cstdlib>

namespace peldrin {

namespace {
int failCountdown = 0;

// Set to 2, the first call passes, the second fails and the countdown rests at 0.
bool FailsNow() { return failCountdown > 0 && --failCountdown == 0; }
}  // namespace

void *AllocateBuffer(size_t bytes) {
    if (FailsNow()) return nullptr;
    return std::malloc(bytes);
}

void *AllocateZeroedBuffer(size_t bytes) {
    if (FailsNow()) return nullptr;
    return std::calloc(1, bytes);
}

void ReleaseBuffer(void *buffer) { std::free(buffer); }

void FailAllocationForTesting(int n) { failCountdown = n; }

}  // namespace peldrin
