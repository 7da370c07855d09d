// Every buffer of a canvas comes from here, so the tests can make an
// allocation fail and check that creation releases what it already held.
#pragma once

#include <cstddef>

namespace peldrin {

void *AllocateBuffer(size_t bytes);
// Zeroed, for the layers a host may read before anything writes them; large
// blocks come zeroed from the system, so this costs no pass over them.
void *AllocateZeroedBuffer(size_t bytes);
void ReleaseBuffer(void *buffer);
// The allocation `n` calls from now (1 = the next) fails; 0 turns this off.
void FailAllocationForTesting(int n);

}  // namespace peldrin
