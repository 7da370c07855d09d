#include "stroke/round_cap.h"

#include "raster/midpoint_circle.h"
#include "stroke/span_inside.h"
#include "stroke/span_table.h"

namespace peldrin {

void WidenRoundCap(Canvas &canvas, int64_t cx, int64_t cy, int64_t r) {
    if (r < 0) return;
    ForEachDiskRunOnRows(cx, cy, r, canvas.height, [&](int64_t row, int64_t left, int64_t right) {
        WidenSpan(canvas, row, left, right);
    });
}

void WidenRoundCapInside(Canvas &canvas, int64_t cx, int64_t cy, int64_t r) {
    ForEachDiskRun(cx, cy, r, [&](int64_t row, int64_t left, int64_t right) {
        WidenSpanInside(canvas, row, left, right);
    });
}

}  // namespace peldrin
