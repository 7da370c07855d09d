#include "stroke/span_fill.h"

#include "raster/run_fill.h"

namespace peldrin {

void FillSpanRows(const Canvas &canvas, RowRange rows) {
    const int64_t low = rows.low < 0 ? 0 : rows.low;
    const int64_t high = rows.high > canvas.height - 1 ? canvas.height - 1 : rows.high;
    if (low > high) return;
    // Held in locals, as the pixel stores may alias the canvas record; the
    // rows, now on the canvas, fit 32 bits.
    const int32_t width = canvas.width;
    const SpanRow *const spanRows = canvas.spanRows;
    uint8_t *const *const rowTable = canvas.rowTable;
    const uint32_t pen = canvas.penWord;
    for (auto y = static_cast<int32_t>(low); y <= static_cast<int32_t>(high); ++y) {
        const SpanRow span = spanRows[y];
        if (span.end <= 1) continue;                              // empty, or wholly left
        if (span.start == width && span.end == width) continue;  // wholly right
        if (span.start < 1 || span.start > span.end || span.end > width) continue;
        FillRun(rowTable[y], span.start - 1, span.end - 1, pen);
    }
}

}  // namespace peldrin
