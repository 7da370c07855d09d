#include "stroke/span_table.h"

#include <cstring>

namespace peldrin {

RowRange ClearSpanRows(Canvas &canvas, int64_t low, int64_t high) {
    const RowRange range{low < 0 ? 0 : low, high > canvas.height - 1 ? canvas.height - 1 : high};
    if (range.low <= range.high) {
        std::memset(canvas.spanRows + range.low, 0,
                    sizeof(SpanRow) * static_cast<size_t>(range.high - range.low + 1));
    }
    return range;
}

void WidenSpan(Canvas &canvas, int64_t row, int64_t left, int64_t right) {
    if (!IsSpanRow(canvas, row)) return;
    SpanRow &span = canvas.spanRows[row];
    const int32_t s = SpanColumn(canvas, left);
    const int32_t e = SpanColumn(canvas, right);
    if (span.start == 0 || s < span.start) span.start = s;
    if (span.end == 0 || e > span.end) span.end = e;
}

}  // namespace peldrin
