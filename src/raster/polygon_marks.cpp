#include "raster/polygon_marks.h"

#include <cstring>

#include "canvas/canvas.h"
#include "raster/run_fill.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PELDRIN_MARKS_SSE2 1
#endif

namespace peldrin {

void ResolveRunMarksPlain(uint8_t *scratch, uint8_t *dst, size_t n, uint8_t pen) {
    uint8_t parity = 0;
    for (size_t i = 0; i < n; ++i) {
        parity ^= scratch[i] & 1;
        scratch[i] = parity;
        if (parity != 0) dst[i] = pen;
    }
}

namespace {

inline uint16_t LoadEnd(const uint8_t *p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

}  // namespace

void PaintListedRuns(uint8_t *scratch, uint8_t *image, int32_t left, int32_t right, int32_t count,
                     uint32_t penWord) {
    const uint8_t *list = scratch + left;
    // Two ends (one run) are in order already; four go to PaintFourEnds;
    // more through an insertion sort. The list is read before the row is
    // cleared.
    if (count == 2) {
        const uint16_t a = LoadEnd(list), b = LoadEnd(list + 2);
        FillRun(scratch, left, right, 0);
        PaintBetweenEnds(scratch, image, a, b, penWord);
    } else if (count == 4) {
        const uint16_t a = LoadEnd(list), b = LoadEnd(list + 2), c = LoadEnd(list + 4), d = LoadEnd(list + 6);
        FillRun(scratch, left, right, 0);
        PaintFourEnds(scratch, image, a, b, c, d, penWord);
    } else {
        uint16_t ends[kMaxListedEnds];
        for (int32_t i = 0; i < count; ++i) {
            const uint16_t value = LoadEnd(list + 2 * i);
            int32_t j = i;
            for (; j > 0 && ends[j - 1] > value; --j) ends[j] = ends[j - 1];
            ends[j] = value;
        }
        FillRun(scratch, left, right, 0);
        for (int32_t i = 0; i + 1 < count; i += 2) PaintBetweenEnds(scratch, image, ends[i], ends[i + 1], penWord);
    }
}

#if defined(PELDRIN_MARKS_SSE2)

namespace {

// The running XOR of the 16 bytes of v, in four shifted XORs.
inline __m128i RunningXor(__m128i v) {
    v = _mm_xor_si128(v, _mm_slli_si128(v, 1));
    v = _mm_xor_si128(v, _mm_slli_si128(v, 2));
    v = _mm_xor_si128(v, _mm_slli_si128(v, 4));
    return _mm_xor_si128(v, _mm_slli_si128(v, 8));
}

// Byte 15 of v in every byte.
inline __m128i LastByteEverywhere(__m128i v) {
    const __m128i high = _mm_unpackhi_epi8(v, v);
    return _mm_shuffle_epi32(_mm_unpackhi_epi16(high, high), 0xFF);
}

// One block resolved in registers: the new scratch bytes, the new dst
// bytes and the parity after the block.
struct Block {
    __m128i scratch, dst, parity;
};

// The bytes where `fresh` is 0xFF become `parity` XOR their running XOR,
// and the dst bytes where that is 1 the pen; the others keep `old` and
// `image`.
inline Block Resolve(__m128i old, __m128i image, __m128i fresh, __m128i parity, __m128i penLanes) {
    const __m128i ones = _mm_set1_epi8(1);
    const __m128i local = RunningXor(_mm_and_si128(_mm_and_si128(old, ones), fresh));
    const __m128i bits = _mm_xor_si128(local, parity);
    const __m128i set = _mm_and_si128(fresh, _mm_sub_epi8(_mm_setzero_si128(), bits));  // 0xFF where 1
    // The parity after the block comes from `local`, off the chain through
    // `bits`, so that consecutive blocks overlap.
    return {_mm_or_si128(_mm_and_si128(fresh, bits), _mm_andnot_si128(fresh, old)),
            _mm_or_si128(_mm_andnot_si128(set, image), _mm_and_si128(set, penLanes)),
            _mm_xor_si128(parity, LastByteEverywhere(local))};
}

inline __m128i Load(const uint8_t *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
inline void Store(uint8_t *p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v); }

}  // namespace

// Sixteen bytes at a time, the parity carried from block to block. A row
// that is not a whole number of blocks ends with a block that ends at its
// last byte and overlaps the last whole block. It is loaded before that
// block is stored (a load straddling a fresh store would stall), masks the
// overlapped bytes out of its running XOR, and is stored first, so that
// the last whole block's store leaves the overlapped bytes right. The
// values are those of the byte loop, byte for byte.
void ResolveRunMarks(uint8_t *scratch, uint8_t *dst, size_t n, uint8_t pen) {
    if (n < 16) {
        ResolveRunMarksPlain(scratch, dst, n, pen);
        return;
    }
    const __m128i penLanes = _mm_set1_epi8(static_cast<char>(pen));
    const __m128i all = _mm_set1_epi8(-1);
    __m128i parity = _mm_setzero_si128();
    const size_t last = (n / 16 - 1) * 16;  // the last whole block
    for (size_t i = 0; i < last; i += 16) {
        const Block block = Resolve(Load(scratch + i), Load(dst + i), all, parity, penLanes);
        Store(scratch + i, block.scratch);
        Store(dst + i, block.dst);
        parity = block.parity;
    }
    const Block block = Resolve(Load(scratch + last), Load(dst + last), all, parity, penLanes);
    const size_t tail = n - last - 16;  // 0 .. 15 bytes after it
    if (tail != 0) {
        const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i fresh = _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(15 - tail)));
        const Block end = Resolve(Load(scratch + n - 16), Load(dst + n - 16), fresh, block.parity, penLanes);
        Store(scratch + n - 16, end.scratch);
        Store(dst + n - 16, end.dst);
    }
    Store(scratch + last, block.scratch);
    Store(dst + last, block.dst);
}

#else

void ResolveRunMarks(uint8_t *scratch, uint8_t *dst, size_t n, uint8_t pen) {
    ResolveRunMarksPlain(scratch, dst, n, pen);
}

#endif

}  // namespace peldrin
