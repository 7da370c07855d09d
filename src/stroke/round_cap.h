// The round cap of a wide stroke, recorded into the span table.
//
// The cap of radius r about (cx, cy) is the midpoint disk of
// raster/midpoint_circle.h laid into the spans by `WidenSpan`: at every
// step the rows cy +- i are widened to cx - j .. cx + j and, at a step that
// is about to shrink j, the rows cy +- j to cx - i .. cx + i. Every row
// from cy - r to cy + r is widened at least once. Widening only ever
// enlarges a span, so the order of the steps and of the caps does not
// matter.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "raster/run_fill.h"

namespace peldrin {

// Any centre and any r >= 0. Rows off the canvas are ignored; steps whose
// rows all lie off it are jumped over, so a cap of huge radius costs what
// its rows on the canvas cost.
void WidenRoundCap(Canvas &canvas, int64_t cx, int64_t cy, int64_t r);

// The cap's columns by row, for caps wholly on the canvas. Every widening
// of a row is centred on cx, so what the widenings leave in a row is the
// widest of them, cx - h .. cx + h, and h depends only on r and the row's
// offset from cy: one walk gives the caps of every segment of a stroke.
// The profile keeps each row's run as the offsets of its stored forms,
// 1 - h and 1 + h, which a cap about cx adds to cx.
//
// The bound only sizes the profile, which every stroke keeps on the stack
// (2 KiB at 127). It is loose: the profile is the recorded walk's widest
// runs, exact for every radius the record holds (up to kMaxRecordedRadius),
// and the array grows with the bound, so moving it changes no pixel and no
// test can see that move.
constexpr int32_t kMaxProfiledRadius = 127;
struct CapProfile {
    int32_t r;  // 0 when the radius is beyond the table
    // Row cy - r + k: start at cx + run[2k], end at cx + run[2k + 1].
    int32_t run[2 * (2 * kMaxProfiledRadius + 1)];
};

// The profile of radius r, 2 <= r; r = 0 in it when r > kMaxProfiledRadius.
void MakeCapProfile(int64_t r, CapProfile &profile);

// WidenRoundCap for a cap of the profile's radius, from the profile: each
// row's widenings are all centred on cx, and the stored form of a column is
// a clamp that never reverses two columns' order, so the least stored
// `start` of a row is that of cx - h and the greatest `end` that of cx + h.
// Only the rows on the canvas are visited. Any centre.
void WidenRoundCapByProfile(Canvas &canvas, int32_t cx, int32_t cy, const CapProfile &cap);

// The 2r + 1 rows from `rows` on (the rows cy - r .. cy + r), each already
// holding a value in both fields, widened by the cap about column cx: the
// least `start` and the greatest `end`. The plain loop is the reference for
// the SSE2 one, which widens two rows a step.
inline void WidenByCapPlain(SpanRow *rows, const CapProfile &cap, int32_t cx) {
    const int32_t *run = cap.run;
    for (int32_t k = 0; k <= 2 * cap.r; ++k, ++rows, run += 2) {
        const int32_t s = cx + run[0], e = cx + run[1];
        if (s < rows->start) rows->start = s;
        if (e > rows->end) rows->end = e;
    }
}

inline void WidenByCap(SpanRow *rows, const CapProfile &cap, int32_t cx) {
#if defined(PELDRIN_RUN_FILL_SSE2)
    // Two rows are the lanes start, end, start, end; a lane takes the cap's
    // value where it is less (start lanes) or greater (end lanes) than the
    // row's, by the signed 32-bit compares of SSE2.
    const __m128i centre = _mm_set1_epi32(cx);
    const __m128i endLanes = _mm_set_epi32(-1, 0, -1, 0);
    const int32_t *run = cap.run;
    int32_t pairs = cap.r;  // 2r + 1 rows: r pairs and one row
    for (; pairs != 0; --pairs, rows += 2, run += 4) {
        __m128i *const at = reinterpret_cast<__m128i *>(rows);
        const __m128i old = _mm_loadu_si128(at);
        const __m128i mine =
            _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(run)), centre);
        const __m128i take = _mm_or_si128(_mm_andnot_si128(endLanes, _mm_cmpgt_epi32(old, mine)),
                                          _mm_and_si128(endLanes, _mm_cmpgt_epi32(mine, old)));
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(take, mine), _mm_andnot_si128(take, old)));
    }
    const int32_t s = cx + run[0], e = cx + run[1];
    if (s < rows->start) rows->start = s;
    if (e > rows->end) rows->end = e;
#else
    WidenByCapPlain(rows, cap, cx);
#endif
}

}  // namespace peldrin
