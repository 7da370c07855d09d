/*
 * Paints recorded spans row by row through FillRun, limiting the range to the canvas and dropping
 * undrawable rows.
 */
#include "stroke/span_fill.h"

#include "raster/run_fill.h"

namespace peldrin {

void FillSpanRows(const Canvas &canvas, RowRange rows) {
    const int32_t width = canvas.width;
    const int64_t low = rows.low < 0 ? 0 : rows.low;
    const int64_t high = rows.high > canvas.height - 1 ? canvas.height - 1 : rows.high;
    for (int64_t y = low; y <= high; ++y) {
        const SpanRow span = canvas.spanRows[y];
        if (span.end <= 1) continue;                              // empty, or wholly left
        if (span.start == width && span.end == width) continue;  // wholly right
        // A lone SetSpanEnd at column 39 leaves start 0 and end 40; painting that would begin at
        // column -1.
        if (span.start < 1 || span.start > span.end || span.end > width) continue;
        FillRun(canvas.rowTable[y], span.start - 1, span.end - 1, canvas.penWord);
    }
}

}  // namespace peldrin
