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

namespace peldrin {

// Any centre and any r >= 0. Rows off the canvas are ignored; steps whose
// rows all lie off it are jumped over, so a cap of huge radius costs what
// its rows on the canvas cost.
void WidenRoundCap(Canvas &canvas, int64_t cx, int64_t cy, int64_t r);

// The cap's columns by row, for caps wholly on the canvas. Every widening
// of a row is centred on cx, so what the widenings leave in a row is the
// widest of them, cx - h .. cx + h, and h depends only on r and the row's
// offset from cy: one walk gives the caps of every segment of a stroke.
constexpr int32_t kMaxProfiledRadius = 255;
struct CapProfile {
    int32_t r;  // 0 when the radius is beyond the table
    int32_t half[2 * kMaxProfiledRadius + 1];  // h of row cy - r + index
};

// The profile of radius r, 2 <= r; r = 0 in it when r > kMaxProfiledRadius.
void MakeCapProfile(int64_t r, CapProfile &profile);

}  // namespace peldrin
