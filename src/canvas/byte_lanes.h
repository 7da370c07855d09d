// Byte-wise tests and selects done eight bytes at a time, for the loops that
// run over whole layer rows: the polygon fill's complex mode and laying the
// mask onto the image. Each gives, for every byte, exactly what the plain
// byte loop gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "canvas/fast_paths.h"

namespace peldrin {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t kOnes = 0x0101010101010101ull;

// 0x01 in every byte of v that is not zero, 0x00 in every byte that is. The
// low seven bits are added with no carry across bytes, so no byte disturbs
// its neighbour.
inline uint64_t NonZeroLanes(uint64_t v) { return ((((v & kLow7) + kLow7) | v) >> 7) & kOnes; }

inline uint64_t Load64(const uint8_t *p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void Store64(uint8_t *p, uint64_t v) { std::memcpy(p, &v, 8); }

// row[x] = (row[x] == 1 ? 0 : 1) for the n bytes from row on.
inline void ToggleBytes(uint8_t *row, size_t n) {
    for (; kFastPaths && n >= 8; n -= 8, row += 8) Store64(row, NonZeroLanes(Load64(row) ^ kOnes));
    for (; n != 0; --n, ++row) *row = *row == 1 ? 0 : 1;
}

// dst[x] = pen wherever src[x] is not 0, for the n bytes from dst and src on.
inline void PaintWhereSet(uint8_t *dst, const uint8_t *src, size_t n, uint8_t pen) {
    const uint64_t penLanes = kOnes * pen;
    for (; kFastPaths && n >= 8; n -= 8, dst += 8, src += 8) {
        const uint64_t set = NonZeroLanes(Load64(src)) * 0xFF;  // 0xFF per set byte, no carries
        Store64(dst, (Load64(dst) & ~set) | (penLanes & set));
    }
    for (; n != 0; --n, ++dst, ++src)
        if (*src != 0) *dst = pen;
}

}  // namespace peldrin
