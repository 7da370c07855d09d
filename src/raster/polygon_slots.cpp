#include "raster/polygon_slots.h"

#include <cstring>

#include "raster/polygon_marks.h"
#include "raster/polygon_stepper.h"
#include "raster/run_fill.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PELDRIN_SLOTS_SSE2 1
#endif

namespace peldrin {

namespace {

inline uint64_t LoadSlots(const SpanRow &row) {
    uint64_t word;
    std::memcpy(&word, &row, sizeof word);
    return word;
}

inline void StoreSlots(SpanRow &row, uint64_t word) { std::memcpy(&row, &word, sizeof word); }

// The painting waits on its stores, so the word goes in one store on
// 32-bit x86 too.
inline void ClearSlots(SpanRow &row) {
#if defined(PELDRIN_SLOTS_SSE2) && defined(__i386__)
    __m128i zero = _mm_setzero_si128();
    __asm__("" : "+x"(zero));  // or the compiler splits the store in two again
    _mm_storel_epi64(reinterpret_cast<__m128i *>(&row), zero);
#else
    StoreSlots(row, 0);
#endif
}

inline void Record(SpanRow &row, uint32_t slot) { StoreSlots(row, LoadSlots(row) << 16 | slot); }

// Edges up to kFixedRows high step their column in fixed point, 32 bits of
// fraction, biased by kBias so that the value stays unsigned. Why that
// gives the crossing's column once limited to the canvas: on row yL + k the
// exact crossing is r = xL + k * dx / dy, and the doubles give trunc(r)
// (polygon_stepper.h). Limited to 0 .. width - 1, trunc(r) and floor(r)
// are the same column: they differ only for r < 0, where both become 0.
// The step, ceil(dx * 2^32 / dy), exceeds dx * 2^32 / dy by less than 1,
// so after k steps the value lies in [r, r + k / 2^32) columns. r is a
// whole number plus m / dy, 0 <= m < dy, so the next whole number above r
// is at least 1 / dy away, and k <= dy <= 2^16 makes k / 2^32 <= 1 / dy:
// the value's whole part is floor(r). With the ends within +-2^24 every
// value fits 64 bits unsigned, and its whole part 32 bits.
constexpr int32_t kFixedRows = 1 << 16;
constexpr int64_t kOne = int64_t{1} << 32;
// More than any distance left of column 0, so that the biased value never
// goes below 0. Loose by one doubling: with the ends within +-2^24, the
// value at a crossing r >= -2^24 is at least (r + 2^24) * 2^32 >= 0 even
// at 2^24, so that move changes no pixel; at 2^23 it would wrap.
constexpr uint32_t kReach = uint32_t{1} << 25;
constexpr int64_t kBias = static_cast<int64_t>(kReach) << 32;

// Records the edge's crossing, as column + 1, on every row it visits.
void RecordEdge(SpanRow *rows, Vertex a, Vertex b, int32_t width, int32_t height) {
    const Vertex lower = a.y < b.y ? a : b, upper = a.y < b.y ? b : a;
    const int32_t first = lower.y + 1;  // at most 2^24 + 1
    const int32_t last = upper.y < height - 1 ? upper.y : height - 1;
    if (first > last) return;
    const int32_t dy = upper.y - lower.y;
    if (dy <= kFixedRows) {
        const int64_t step = FixedStep(upper.x - lower.x, dy);
        // The value's whole part, floor(r), lies between the ends' columns
        // as r does; with both on the canvas it needs no limiting, and one
        // column more at the start makes it column + 1.
        if (static_cast<uint32_t>(lower.x) < static_cast<uint32_t>(width) &&
            static_cast<uint32_t>(upper.x) < static_cast<uint32_t>(width)) {
            RecordSteps(rows + first, last - first + 1, static_cast<uint64_t>((lower.x + int64_t{1}) * kOne + step),
                        static_cast<uint64_t>(step));
            return;
        }
        uint64_t at = static_cast<uint64_t>(static_cast<int64_t>(lower.x) * kOne + kBias + step);
        const uint32_t rightmost = static_cast<uint32_t>(width - 1) + kReach;
        for (int32_t y = first;; ++y) {
            uint32_t column = static_cast<uint32_t>(at >> 32);
            column = column < kReach ? kReach : (column > rightmost ? rightmost : column);
            Record(rows[y], column - kReach + 1);
            if (y == last) break;
            at += static_cast<uint64_t>(step);
        }
        return;
    }
    PolygonEdgeStepper stepper = StartPolygonEdgeStepper(lower, upper, 1);
    for (int32_t y = first;; ++y) {
        const int32_t x = stepper.Crossing();
        Record(rows[y], static_cast<uint32_t>(x < 0 ? 0 : (x > width - 1 ? width - 1 : x)) + 1);
        if (y == last) break;
        stepper.Step();
    }
}

// One pair's run as its ends: the first column and the one after the last.
inline void PairEnds(uint32_t half, uint16_t &from, uint16_t &to) {
    const auto p = static_cast<uint16_t>(half >> 16), q = static_cast<uint16_t>(half);
    from = static_cast<uint16_t>((p < q ? p : q) - 1);
    to = p < q ? q : p;
}

}  // namespace

int64_t FixedStepPlain(int32_t dx, int32_t dy) {
    const int64_t scaled = static_cast<int64_t>(dx) * kOne;
    return scaled / dy + (scaled % dy > 0 ? 1 : 0);
}

// With dx = q * dy + m, 0 <= m < dy (floor division), dx * 2^32 / dy is
// q * 2^32 + m * 2^32 / dy, and the fraction's ceiling is below 2^32 (m * 2^32
// / dy <= 2^32 - 2^32 / dy <= 2^32 - 2^16). m * 2^32 is divided in two
// halves of 16 bits, long division: m * 2^16 = q1 * dy + m1 and
// m1 * 2^16 = q2 * dy + m2, each below 2^32 as m, m1 < dy <= 2^16, give
// m * 2^32 = (q1 * 2^16 + q2) * dy + m2 with 0 <= m2 < dy, and q2 < 2^16.
int64_t FixedStep(int32_t dx, int32_t dy) {
#if defined(__i386__)
    int32_t q = dx / dy, m = dx % dy;
    if (m < 0) {
        m += dy;
        --q;
    }
    const auto d = static_cast<uint32_t>(dy);
    const uint32_t high = static_cast<uint32_t>(m) << 16, m1 = high % d;
    const uint32_t low = m1 << 16, m2 = low % d;
    const uint32_t fraction = (high / d << 16 | low / d) + (m2 != 0 ? 1u : 0u);
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(q)) << 32 | fraction);
#else
    return FixedStepPlain(dx, dy);
#endif
}

void RecordStepsPlain(SpanRow *rows, int32_t count, uint64_t at, uint64_t step) {
    for (int32_t i = 0; i < count; ++i, at += step) Record(rows[i], static_cast<uint32_t>(at >> 32));
}

#if defined(PELDRIN_SLOTS_SSE2)

// The two 64-bit values as the low and high half of a register. 32-bit x86
// keeps them as 32-bit halves; a 64-bit load of those would wait for their
// stores to be done, so they go in from general registers.
inline __m128i TwoWords(uint64_t low, uint64_t high) {
#if defined(__i386__)
    return _mm_set_epi32(static_cast<int>(high >> 32), static_cast<int>(high), static_cast<int>(low >> 32),
                         static_cast<int>(low));
#else
    return _mm_set_epi64x(static_cast<int64_t>(high), static_cast<int64_t>(low));
#endif
}

// A pair of rows in one register, each word with its own `at` beside it:
// one shift, or and add serve both, and on 32-bit x86 no 64-bit value
// needs two registers. The pairs start at a 16-byte boundary, so every
// edge loads a pair as a whole store of an earlier edge left it.
void RecordSteps(SpanRow *rows, int32_t count, uint64_t at, uint64_t step) {
    if (count <= 0) return;
    if ((reinterpret_cast<uintptr_t>(rows) & 8) != 0) {
        Record(rows[0], static_cast<uint32_t>(at >> 32));
        ++rows;
        --count;
        at += step;
    }
    __m128i pair = TwoWords(at, at + step);
    const __m128i twice = TwoWords(step + step, step + step);
    for (; count >= 2; count -= 2, rows += 2) {
        auto *const p = reinterpret_cast<__m128i *>(rows);
        _mm_storeu_si128(p, _mm_or_si128(_mm_slli_epi64(_mm_loadu_si128(p), 16), _mm_srli_epi64(pair, 32)));
        pair = _mm_add_epi64(pair, twice);
    }
    if (count != 0) {
        auto *const p = reinterpret_cast<__m128i *>(rows);
        _mm_storel_epi64(p, _mm_or_si128(_mm_slli_epi64(_mm_loadl_epi64(p), 16), _mm_srli_epi64(pair, 32)));
    }
}

// On 32-bit x86 the words are cleared by the stores RecordSteps loads them
// by, one row up to a 16-byte boundary and then pairs: a load over two
// stores still under way would wait for both to be done, and the 32-bit
// Windows C runtime's memset is slow. The 64-bit memset's stores are wider
// than the loads, which then wait for nothing.
void ClearSlotRows(SpanRow *rows, int32_t count) {
    if (count <= 0) return;
#if defined(__i386__)
    __m128i zero = _mm_setzero_si128();
    __asm__("" : "+x"(zero));  // or the compiler makes the loop a memset
    if ((reinterpret_cast<uintptr_t>(rows) & 8) != 0) {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(rows), zero);
        ++rows;
        --count;
    }
    for (; count >= 2; count -= 2, rows += 2) _mm_storeu_si128(reinterpret_cast<__m128i *>(rows), zero);
    if (count != 0) _mm_storel_epi64(reinterpret_cast<__m128i *>(rows), zero);
#else
    std::memset(rows, 0, sizeof(SpanRow) * static_cast<size_t>(count));
#endif
}

#else

void RecordSteps(SpanRow *rows, int32_t count, uint64_t at, uint64_t step) {
    RecordStepsPlain(rows, count, at, step);
}

void ClearSlotRows(SpanRow *rows, int32_t count) {
    for (int32_t i = 0; i < count; ++i) StoreSlots(rows[i], 0);
}

#endif

bool SlotsHoldCrossings(const Vertex *v, int32_t n) {
    if (n > kMaxSlottedVertices) return false;
    for (int32_t i = 0; i < n; ++i) {
        if (v[i].y < 0 || !WithinStepped(v[i])) return false;
    }
    return true;
}

void FillFromSlots(Canvas &canvas, const Vertex *v, int32_t n, int32_t minX, int32_t maxX, int32_t minY,
                   int32_t maxY) {
    SpanRow *const rows = canvas.spanRows;
    uint8_t *const *const image = canvas.rowTable;
    uint8_t *const *const scratch = canvas.scratchRowTable;
    ClearSlotRows(rows + minY, maxY - minY + 1);
    const int32_t width = canvas.width, height = canvas.height;
    RecordEdge(rows, v[0], v[n - 1], width, height);
    for (int32_t i = 1; i < n; ++i) RecordEdge(rows, v[i - 1], v[i], width, height);

    const uint32_t penWord = canvas.penWord;
    for (int32_t y = minY; y <= maxY; ++y) {
        const uint64_t word = LoadSlots(rows[y]);
        ClearSlots(rows[y]);
        uint8_t *const s = scratch[y];
        FillRun(s, minX, maxX, 0);
        const auto low = static_cast<uint32_t>(word), high = static_cast<uint32_t>(word >> 32);
        // Crossings fill the word from its low bits up.
        if (low == 0) continue;
        uint16_t a, b;
        PairEnds(low, a, b);
        if (high == 0) {
            PaintBetweenEnds(s, image[y], a, b, penWord);
            continue;
        }
        uint16_t c, d;
        PairEnds(high, c, d);
        PaintFourEnds(s, image[y], a, b, c, d, penWord);
    }
}

}  // namespace peldrin
