/*
 * Wraps malloc and free, with a countdown that can make one request return null.
 */
#include "canvas/allocate.h"

#include <cstdlib>

namespace peldrin {

namespace {
int failCountdown = 0;
}

void *AllocateBuffer(size_t bytes) {
    // With 2 set, the first call allocates, the second fails, later ones succeed.
    if (failCountdown > 0 && --failCountdown == 0) return nullptr;
    return std::malloc(bytes);
}

void ReleaseBuffer(void *buffer) { std::free(buffer); }

void FailAllocationForTesting(int n) { failCountdown = n; }

}  // namespace peldrin
