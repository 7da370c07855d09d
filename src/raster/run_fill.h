// The one run primitive: fill columns x0..x1 of one row with the pen.
//
// Callers clip first; this trusts its arguments. The fill stores single
// bytes up to the next 4-byte boundary in memory, then whole PenWords, then
// the remaining bytes, so it writes exactly what a byte loop would. Runs
// shorter than four bytes are stored byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace peldrin {

// Stores the low byte of penWord into the n bytes from p on (n may be 0).
inline void FillBytes(uint8_t *p, size_t n, uint32_t penWord) {
    const uint8_t pen = static_cast<uint8_t>(penWord);
    if (n >= 4) {
        while ((reinterpret_cast<uintptr_t>(p) & 3u) != 0) {
            *p++ = pen;
            --n;
        }
        // memcpy keeps the word store free of aliasing and alignment traps.
        for (; n >= 4; n -= 4, p += 4) std::memcpy(p, &penWord, 4);
    }
    for (; n != 0; --n) *p++ = pen;
}

// Columns x0..x1 inclusive of the row; both on the layer, x0 <= x1.
inline void FillRun(uint8_t *row, int32_t x0, int32_t x1, uint32_t penWord) {
    FillBytes(row + x0, static_cast<size_t>(x1 - x0) + 1, penWord);
}

}  // namespace peldrin
