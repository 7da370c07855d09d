#include "canvas/arith.h"

namespace peldrin {

MulDivResult MulDiv(uint64_t a, uint64_t b, uint64_t c) {
    // 64 x 64 -> 128 bit product from 32-bit limbs.
    const uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    uint64_t lo = (ll & 0xFFFFFFFFu) | (mid << 32);
    uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    if (hi == 0) return {lo / c, lo % c};
    // Restoring long division, one bit at a time; rare (huge operands only).
    uint64_t quotient = 0, rem = hi % c;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (rem >> 63) != 0;
        rem = (rem << 1) | ((lo >> bit) & 1u);
        quotient <<= 1;
        if (carry || rem >= c) {
            rem -= c;
            quotient |= 1u;
        }
    }
    return {quotient, rem};
}

}  // namespace peldrin
