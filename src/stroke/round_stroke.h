// The round-pen filled polyline (AK) in device pixels.
//
// Each segment, earlier vertex p0 to later vertex p1, is drawn by itself
// through the span table: the band between its two long sides, closed by a
// round cap of radius r = (pw + 1) / 2 about each end. The pen offset is
// taken from the direction p0 - p1, and the long sides are walked from the
// side of p1, so the pixels depend on which way a segment is given. The
// walked side (p1 - s for a segment going down, p1 + s going up) is the
// left one. A horizontal segment records no side: its caps' rows cover its
// band and their widening joins them.
//
// Segments with no length, or lying with their pen wholly beyond one side
// of the canvas, are skipped. A segment whose caps keep a margin of one
// column and r rows from the borders (its ends r + 1 columns and 2r rows
// in) is recorded and filled in 32 bits without row tests, clamps or skip
// tests; it paints exactly what the clipping steps paint. The clipping steps are those of span_table.h: rows outside the
// canvas are not recorded, columns are clamped, and rows whose span only
// touches column 0 or the last column from outside are not painted.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "stroke/segment_path.h"

namespace peldrin {

// The polyline through count vertices with a pen pw pixels wide; pens
// narrower than 3 pixels draw the thin polyline.
void DrawRoundPolyline(Canvas &canvas, const Vertex *vertices, int32_t count, int32_t pw);

// One segment with half-width r >= 2, by the fast variant when it meets
// the margin condition, else by the clipping steps, whose caps come from
// the caps' profile when r is within it (round_cap.h).
SegmentPath DrawRoundSegment(Canvas &canvas, Vertex p0, Vertex p1, int64_t r);

// Its plain twin, the clipping steps alone (as the plain build draws every
// segment), for tests that compare them with the fast variant.
SegmentPath DrawRoundSegmentPlain(Canvas &canvas, Vertex p0, Vertex p1, int64_t r);

}  // namespace peldrin
