#include "raster/polygon.h"

#include <utility>

#include "canvas/byte_lanes.h"
#include "canvas/fast_paths.h"
#include "canvas/fill_bytes.h"
#include "raster/polygon_chains.h"
#include "raster/polygon_edge.h"
#include "raster/polygon_marks.h"
#include "raster/polygon_slots.h"
#include "raster/thin_line.h"

namespace peldrin {

namespace {

// The extremes of the vertices, limited to the canvas.
struct Box {
    int32_t minX, maxX, minY, maxY;
};

Box VisibleBox(const Canvas &canvas, const Vertex *v, int32_t n) {
    Box box{v[0].x, v[0].x, v[0].y, v[0].y};
    for (int32_t i = 1; i < n; ++i) {
        if (v[i].x < box.minX) box.minX = v[i].x;
        if (v[i].x > box.maxX) box.maxX = v[i].x;
        if (v[i].y < box.minY) box.minY = v[i].y;
        if (v[i].y > box.maxY) box.maxY = v[i].y;
    }
    if (box.minX < 0) box.minX = 0;
    if (box.maxX > canvas.width - 1) box.maxX = canvas.width - 1;
    if (box.minY < 0) box.minY = 0;
    if (box.maxY > canvas.height - 1) box.maxY = canvas.height - 1;
    return box;
}

// The rows from p's, included, toward q's, excluded, limited to lo .. hi;
// false when none is left.
// In 32 bits: a level edge has no rows, and otherwise the end moved by one
// lies strictly beyond the other end, so it does not wrap.
bool CountedRows(Vertex p, Vertex q, int32_t lo, int32_t hi, int32_t &first, int32_t &last) {
    if (p.y == q.y) return false;
    int32_t from, to;
    if (q.y > p.y) {
        from = p.y;
        to = q.y - 1;
    } else {
        from = q.y + 1;
        to = p.y;
    }
    if (from < lo) from = lo;
    if (to > hi) to = hi;
    if (from > to) return false;
    first = from;
    last = to;
    return true;
}

// The counting pass counts the edge from p to q on the rows from p's
// (included) toward q's (excluded), limited to 1 .. height - 1; the
// counter is the `start` word of the span row. True when a row of this
// edge reaches three crossings.
bool CountEdge(Canvas &canvas, Vertex p, Vertex q) {
    int32_t first, last;
    if (!CountedRows(p, q, 1, canvas.height - 1, first, last)) return false;
    bool third = false;
    for (int32_t y = first; y <= last; ++y) {
        if (++canvas.spanRows[y].start == 3) third = true;
    }
    return third;
}

// Whether the y of the vertices, taken around the polygon, only rises to
// one top and falls to one bottom (steps of 0 aside).
//
// Such a polygon never needs complex mode. The counting pass counts an edge
// from P to Q on the rows from P's, included, to Q's, excluded. Going round
// from the bottom to the top, the rising edges' ranges follow one another
// and together cover each row from the bottom's to the top's, the top's
// excluded, once; the falling edges cover each row from the top's to the
// bottom's, the bottom's excluded, once; level edges cover none. So no row
// is counted more than twice, and limiting the rows to the canvas only
// takes counts away.
bool RisesAndFallsOnce(const Vertex *v, int32_t n) {
    int32_t turns = 0;
    int direction = 0;  // of the last step that was not level: 1 up, -1 down
    int firstDirection = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t a = v[i].y, b = v[i + 1 < n ? i + 1 : 0].y;
        if (a == b) continue;
        const int step = a < b ? 1 : -1;
        if (direction == 0) {
            firstDirection = step;
        } else if (step != direction) {
            ++turns;
        }
        direction = step;
    }
    // Closing the round: the last step turns into the first one.
    if (direction != firstDirection) ++turns;
    return turns <= 2;
}

// Whether some row is crossed three times or more, so that pairing the
// crossings in edge order is not enough. Edges are counted in the order
// they are scanned; once the verdict is known no further edge is.
bool CountsThreeCrossings(Canvas &canvas, const Vertex *v, int32_t n, const Box &box) {
    for (int32_t y = box.minY; y <= box.maxY; ++y) canvas.spanRows[y].start = 0;
    if (CountEdge(canvas, v[n - 1], v[0])) return true;
    for (int32_t i = 1; i < n; ++i) {
        if (CountEdge(canvas, v[i - 1], v[i])) return true;
    }
    return false;
}

void ClearScratchBox(const Canvas &canvas, const Box &box) {
    const auto columns = static_cast<size_t>(box.maxX - box.minX + 1);
    for (int32_t y = box.minY; y <= box.maxY; ++y)
        ZeroBytes(canvas.scratchRowTable[y] + box.minX, columns);
}

// Paints every pixel of the box that is left set in the scratch layer.
void PaintScratchBox(const Canvas &canvas, const Box &box) {
    const uint8_t pen = PenIndex(canvas);
    const auto columns = static_cast<size_t>(box.maxX - box.minX + 1);
    for (int32_t y = box.minY; y <= box.maxY; ++y)
        PaintWhereSet(canvas.rowTable[y] + box.minX, canvas.scratchRowTable[y] + box.minX, columns, pen);
}

// The same verdict as CountsThreeCrossings from the ends of the edges'
// ranges alone: +1 on a range's first row and -1 on the row after its last,
// summed up the rows, gives each row's count. Every range, limited to
// 1 .. height - 1, lies within the box's rows, so the sums need only those.
// A row reaches three if and only if the edge-by-edge count gets it there.
bool SumsThreeCrossings(Canvas &canvas, const Vertex *v, int32_t n, const Box &box) {
    const int32_t lo = box.minY > 1 ? box.minY : 1, hi = box.maxY;
    if (lo > hi) return false;
    for (int32_t y = lo; y <= hi; ++y) canvas.spanRows[y].start = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t first, last;
        if (!CountedRows(v[i == 0 ? n - 1 : i - 1], v[i], lo, hi, first, last)) continue;
        ++canvas.spanRows[first].start;
        if (last < hi) --canvas.spanRows[last + 1].start;
    }
    int32_t count = 0;
    for (int32_t y = lo; y <= hi; ++y) {
        count += canvas.spanRows[y].start;
        if (count >= 3) return true;
    }
    return false;
}

// The same verdict for a few edges without touching the rows: where three
// ranges share a row they share the first row of the one that starts
// highest, so it is enough to count, at each range's first row, the ranges
// that hold it.
bool ThreeRangesMeet(const Vertex *v, int32_t n, const Box &box) {
    const int32_t lo = box.minY > 1 ? box.minY : 1, hi = box.maxY;
    int32_t first[kMaxSlottedVertices], last[kMaxSlottedVertices];
    int32_t ranges = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (CountedRows(v[i == 0 ? n - 1 : i - 1], v[i], lo, hi, first[ranges], last[ranges])) ++ranges;
    }
    for (int32_t i = 0; i < ranges; ++i) {
        int32_t holding = 0;
        for (int32_t j = 0; j < ranges; ++j) holding += first[j] <= first[i] && first[i] <= last[j] ? 1 : 0;
        if (holding >= 3) return true;
    }
    return false;
}

// The box's marked scratch rows become toggled bytes, painted as they go.
void ResolveScratchBox(const Canvas &canvas, const Box &box) {
    const uint8_t pen = PenIndex(canvas);
    const auto columns = static_cast<size_t>(box.maxX - box.minX + 1);
    for (int32_t y = box.minY; y <= box.maxY; ++y)
        ResolveRunMarks(canvas.scratchRowTable[y] + box.minX, canvas.rowTable[y] + box.minX, columns, pen);
}

// The box's rows painted from their lists of run ends.
void PaintListedBox(Canvas &canvas, const Box &box) {
    for (int32_t y = box.minY; y <= box.maxY; ++y)
        PaintListedRuns(canvas.scratchRowTable[y], canvas.rowTable[y], box.minX, box.maxX, ListedEnds(canvas, y),
                        canvas.penWord);
}

// The edge pass of every other fill, and the painting of complex mode.
void FillByEdges(Canvas &canvas, const Vertex *v, int32_t n, const Box &box, bool plain, bool monotone,
                 bool complex) {
    // A row has at most one crossing an edge, two bytes each in its list.
    const int32_t columns = box.maxX - box.minX + 1;
    const bool listed = complex && !plain && n <= kMaxListedEnds && 2 * n <= columns;
    // Toggling reads no pen, so complex mode only redirects the row table.
    if (complex) {
        if (!listed) ClearScratchBox(canvas, box);
        std::swap(canvas.rowTable, canvas.scratchRowTable);
    }
    for (int32_t y = box.minY; y <= box.maxY; ++y) PendingCrossing(canvas, y) = 0;
    if (listed) {
        for (int32_t y = box.minY; y <= box.maxY; ++y) ListedEnds(canvas, y) = 0;
    }
    RunMode mode = RunMode::kPaint;
    if (complex) mode = plain ? RunMode::kToggle : (listed ? RunMode::kListEnds : RunMode::kMarkEnds);
    if (!monotone || !FillSides(canvas, v, n)) {
        const auto scan = plain ? ScanEdgePlain : ScanEdge;
        const BoxColumns columnsOfBox{box.minX, box.maxX};
        scan(canvas, v[0], v[n - 1], mode, columnsOfBox);
        for (int32_t i = 1; i < n; ++i) scan(canvas, v[i - 1], v[i], mode, columnsOfBox);
    }
    if (complex) {
        std::swap(canvas.rowTable, canvas.scratchRowTable);
        if (plain) {
            PaintScratchBox(canvas, box);
        } else if (listed) {
            PaintListedBox(canvas, box);
        } else {
            ResolveScratchBox(canvas, box);
        }
    }
}

// The fill, fast or plain. The plain one counts every polygon's crossings,
// scans edge after edge with every general crossing in doubles and toggles
// the runs of complex mode as they come. The fast one skips the count where
// the shape settles it, walks such shapes side by side where it can, steps
// the crossings in integers where that is exact, and marks the runs' ends,
// resolving them in one pass with the painting; polygons of a few vertices
// count without touching the rows and keep their crossings four to a row
// (polygon_slots.h).
PolygonPath Fill(Canvas &canvas, Vertex *v, int32_t n, bool plain) {
    if (n < 3) {
        DrawThinPolyline(canvas, v, n);
        return PolygonPath::kOpenPolyline;
    }
    const Box box = VisibleBox(canvas, v, n);
    if (box.maxX < 0 || box.minX > canvas.width || box.maxY < 0 || box.minY > canvas.height)
        return PolygonPath::kOffCanvas;
    if (box.maxX - box.minX < 2 || box.maxY - box.minY < 2) {
        DrawThinOutline(canvas, v, n);
        return PolygonPath::kThinOutline;
    }

    const bool monotone = !plain && RisesAndFallsOnce(v, n);
    const bool complex =
        plain ? CountsThreeCrossings(canvas, v, n, box)
              : !monotone && (n <= kMaxSlottedVertices ? ThreeRangesMeet(v, n, box)
                                                       : SumsThreeCrossings(canvas, v, n, box));
    if (complex && !plain && SlotsHoldCrossings(v, n)) {
        FillFromSlots(canvas, v, n, box.minX, box.maxX, box.minY, box.maxY);
    } else {
        FillByEdges(canvas, v, n, box, plain, monotone, complex);
    }
    v[n] = v[0];
    for (int32_t i = 1; i <= n; ++i) {
        if (v[i].y == v[i - 1].y) DrawThinSegment(canvas, v[i - 1], v[i]);
    }
    return complex ? PolygonPath::kComplex : PolygonPath::kNormal;
}

}  // namespace

PolygonPath FillPolygon(Canvas &canvas, Vertex *v, int32_t n) { return Fill(canvas, v, n, !kFastPaths); }

PolygonPath FillPolygonPlain(Canvas &canvas, Vertex *v, int32_t n) { return Fill(canvas, v, n, true); }

}  // namespace peldrin
