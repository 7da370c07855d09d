/*
 * Clears span rows to zero, which a later widening takes as unset and replaces outright,
 * off-canvas rows being left alone.
 */
#include "stroke/span_table.h"

#include "canvas/fill_bytes.h"

namespace peldrin {

RowRange ClearSpanRows(Canvas &canvas, int64_t low, int64_t high) {
    const RowRange range = ClampSpanRows(canvas, low, high);
    // Rows -5 through -2 clamp to 0 through -2, whose count of -1 would wrap to a huge size_t.
    if (range.low <= range.high) {
        ZeroBytes(canvas.spanRows + range.low,
                  sizeof(SpanRow) * static_cast<size_t>(range.high - range.low + 1));
    }
    return range;
}

void WidenSpan(Canvas &canvas, int64_t row, int64_t left, int64_t right) {
    if (IsSpanRow(canvas, row))
        WidenStoredSpan(canvas.spanRows[row], SpanColumn(canvas, left), SpanColumn(canvas, right));
}

}  // namespace peldrin
