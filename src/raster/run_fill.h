// The one run primitive: fill columns x0..x1 of one row with the pen.
//
// Callers clip first; this trusts its arguments. Every variant writes
// exactly the bytes of the plain byte loop `FillBytesPlain`: the pen index
// into each of the n bytes, nothing before and nothing after. The wide
// stores may cover some bytes twice; a byte stored twice with the pen holds
// the pen, and no one reads the row in between, so the result is the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PELDRIN_RUN_FILL_SSE2 1
#endif

namespace peldrin {

// The reference the wide stores are compared with, byte for byte.
inline void FillBytesPlain(uint8_t *p, size_t n, uint8_t pen) {
    for (size_t i = 0; i < n; ++i) p[i] = pen;
}

namespace run_fill_detail {

// memcpy keeps the word stores free of aliasing and alignment traps; the
// compiler turns each into one unaligned store.
inline void Store4(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }
inline void Store8(uint8_t *p, uint64_t v) { std::memcpy(p, &v, 8); }

}  // namespace run_fill_detail

// Stores the low byte of penWord into the n bytes from p on (n may be 0).
//
// A run of 4 to 32 bytes is two overlapping stores of the widest size that
// fits, one from each end. A longer run stores 16 bytes unaligned at its
// start and 32 at its end, and aligned 16-byte blocks in between; the first
// aligned block starts at most 16 bytes in, so the end stores overlap them
// and no byte is left out. From kMemsetFrom bytes on, and for every long run without SSE2, the
// C library's memset is faster: it may use wider stores than SSE2.
constexpr size_t kMemsetFrom = 512;

inline void FillBytes(uint8_t *p, size_t n, uint32_t penWord) {
    using run_fill_detail::Store4;
    using run_fill_detail::Store8;
    if (n < 4) {
        const uint8_t pen = static_cast<uint8_t>(penWord);
        if (n != 0) {
            p[0] = pen;
            p[n - 1] = pen;
            if (n == 3) p[1] = pen;
        }
        return;
    }
    if (n <= 8) {
        Store4(p, penWord);
        Store4(p + n - 4, penWord);
        return;
    }
    const uint64_t pen8 = static_cast<uint64_t>(penWord) << 32 | penWord;
    if (n <= 16) {
        Store8(p, pen8);
        Store8(p + n - 8, pen8);
        return;
    }
#if defined(PELDRIN_RUN_FILL_SSE2)
    if (n >= kMemsetFrom) {
        std::memset(p, static_cast<uint8_t>(penWord), n);
        return;
    }
    const __m128i pen16 = _mm_set1_epi32(static_cast<int>(penWord));
    uint8_t *const end = p + n;
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), pen16);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(end - 16), pen16);
    if (n <= 32) return;
    // Aligned pairs from the first 16-byte boundary after p while a whole
    // pair fits; the last 32 bytes are stored unaligned, so what the pairs
    // leave (less than 32 bytes) is covered.
    _mm_storeu_si128(reinterpret_cast<__m128i *>(end - 32), pen16);
    uint8_t *q = p + (16 - (reinterpret_cast<uintptr_t>(p) & 15u));
    for (size_t pairs = static_cast<size_t>(end - q) / 32; pairs != 0; --pairs, q += 32) {
        _mm_store_si128(reinterpret_cast<__m128i *>(q), pen16);
        _mm_store_si128(reinterpret_cast<__m128i *>(q + 16), pen16);
    }
#else
    std::memset(p, static_cast<uint8_t>(penWord), n);
#endif
}

// Columns x0..x1 inclusive of the row; both on the layer, x0 <= x1.
inline void FillRun(uint8_t *row, int32_t x0, int32_t x1, uint32_t penWord) {
    FillBytes(row + x0, static_cast<size_t>(x1 - x0) + 1, penWord);
}

}  // namespace peldrin
