// Paints the recorded spans of the span table into the current layer.
//
// `FillSpanRows` (canvas, rows) paints, for every row of the range that
// `ClearSpanRows` yielded, the columns start - 1 through end - 1 with the
// pen, through `rowTable`. Because the stored columns are clamped, a span
// clamped to [1, 1] cannot be told from one that ends exactly at column 0,
// nor [width, width] from one that begins exactly at column width - 1:
// both kinds of row are skipped, which is the rule the strokes are drawn by.
//
// Rows that no stroke produces (start = 0, start > end, or values beyond
// the canvas left there by the polygon fill) are skipped too, so a misuse
// cannot write outside the row. Range rows off the canvas are ignored.
#pragma once

#include "stroke/span_table.h"

namespace peldrin {

void FillSpanRows(const Canvas &canvas, RowRange rows);

}  // namespace peldrin
