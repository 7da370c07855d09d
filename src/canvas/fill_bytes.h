// Filling a block of bytes with one value, for the layers' clears and the
// runs that are too long for the run store's unrolled stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace peldrin {

#if defined(__i386__) || defined(__x86_64__)
#define PELDRIN_RUN_FILL_STRING 1
// The string store: the processor's own fill of n bytes. On long runs it is
// as fast as the best C library memset, and unlike some (the 32-bit Windows
// C runtime under Wine runs at a quarter of the speed) it is always there.
inline void FillBytesByString(uint8_t *p, size_t n, uint8_t pen) {
    __asm__ volatile("rep stosb" : "+D"(p), "+c"(n) : "a"(pen) : "memory");
}
#endif

// Zeroes n bytes from p: the C library's memset, or on 32-bit x86 the
// string store, since the 32-bit Windows C runtime's memset takes about
// twice as long on a few hundred bytes under Wine, and four times on
// megabytes.
inline void ZeroBytes(void *p, size_t n) {
#if defined(__i386__)
    FillBytesByString(static_cast<uint8_t *>(p), n, 0);
#else
    std::memset(p, 0, n);
#endif
}

}  // namespace peldrin
