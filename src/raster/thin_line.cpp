#include "raster/thin_line.h"

#include "canvas/arith.h"

namespace peldrin {

ClippedSegment ClipThinSegment64(int64_t width, int64_t height, LinePoint p, LinePoint q) {
    ClippedSegment seg{};
    if ((p.x > width && q.x > width) || (p.x < 0 && q.x < 0) ||
        (p.y > height && q.y > height) || (p.y < 0 && q.y < 0)) {
        return seg;
    }
    const LinePoint &start = p.y < q.y ? p : q;
    const LinePoint &end = p.y < q.y ? q : p;
    seg.visible = true;
    seg.xs = start.x;
    seg.ys = start.y;
    seg.xe = end.x;
    seg.ye = end.y;
    // Both corrections come from the unclipped differences.
    const double dx = static_cast<double>(seg.xe - seg.xs);
    const double dy = static_cast<double>(seg.ye - seg.ys);
    if (seg.ys < 0) {
        seg.xs += TruncToInt64((static_cast<double>(-seg.ys) / dy) * dx);
        seg.ys = 0;
    }
    if (seg.ye > height) {
        seg.xe -= TruncToInt64((static_cast<double>(seg.ye - height) / dy) * dx);
        seg.ye = height;
    }
    return seg;
}

namespace {

inline void Plot(const Canvas &canvas, int64_t x, int64_t y, uint8_t pen) {
    canvas.rowTable[y][x] = pen;
}

// The offsets c >= 0 from column xs, stepping by sx (+1 or -1), whose
// column xs + sx * c lies on the canvas: lo .. hi, empty when hi < lo.
struct OffsetWindow {
    int64_t lo, hi;
};
inline OffsetWindow ColumnsOnCanvas(int64_t xs, int64_t sx, int64_t width) {
    if (sx > 0) return {xs < 0 ? -xs : 0, width - 1 - xs};
    return {xs > width - 1 ? xs - (width - 1) : 0, xs};
}

}  // namespace

void DrawThinSegment64(const Canvas &canvas, LinePoint p, LinePoint q) {
    const int64_t width = canvas.width;
    const int64_t height = canvas.height;
    const ClippedSegment seg = ClipThinSegment64(width, height, p, q);
    if (!seg.visible) return;
    const uint8_t pen = PenIndex(canvas);
    const int64_t dxs = seg.xe - seg.xs;
    const int64_t sx = dxs > 0 ? 1 : (dxs < 0 ? -1 : 0);
    const int64_t ax = dxs < 0 ? -dxs : dxs;
    const int64_t ay = seg.ye - seg.ys;  // never negative, at most H
    if (ay >= ax) {
        // Steep: one row per step. Point k lies in column xs + sx * c(k),
        // c(k) = floor(k * ax / m), so only steps k0 .. k1 land on a column
        // of the canvas; a line down the side of a tall canvas steps only
        // where it draws.
        const int64_t m = ay;
        int64_t k0 = 0, k1 = m;
        int64_t x = seg.xs, accX = 1;
        if (sx == 0) {
            if (x < 0 || x >= width) return;
        } else {
            // c(k) never passes ax.
            const auto [lo, hi] = ColumnsOnCanvas(seg.xs, sx, width);
            if (hi < lo || lo > ax) return;
            // The first k with c(k) >= lo, and the last with c(k) <= hi.
            const MulDivResult first = MulDiv(static_cast<uint64_t>(lo), static_cast<uint64_t>(m),
                                              static_cast<uint64_t>(ax));
            k0 = static_cast<int64_t>(first.quotient) + (first.remainder != 0 ? 1 : 0);
            if (hi < ax) {
                const MulDivResult past = MulDiv(static_cast<uint64_t>(hi + 1),
                                                 static_cast<uint64_t>(m), static_cast<uint64_t>(ax));
                k1 = static_cast<int64_t>(past.quotient) - (past.remainder == 0 ? 1 : 0);
            }
            const MulDivResult at = MulDiv(static_cast<uint64_t>(k0), static_cast<uint64_t>(ax),
                                           static_cast<uint64_t>(m));
            x += sx * static_cast<int64_t>(at.quotient);
            accX += static_cast<int64_t>(at.remainder);
        }
        for (int64_t y = seg.ys + k0, k = k0; k <= k1 && y < height; ++k, ++y) {
            Plot(canvas, x, y, pen);
            accX += ax;
            if (accX > m) {
                accX -= m;
                x += sx;
            }
        }
        return;
    }
    // Shallow: one column per step. Only steps k0 .. k1 land on a column of
    // the canvas; the row at k0 is floor(k0 * ay / m), and the accumulator
    // resumes from the remainder.
    const int64_t m = ax;
    auto [k0, k1] = ColumnsOnCanvas(seg.xs, sx, width);
    if (k1 > m) k1 = m;
    if (k0 > k1) return;
    const MulDivResult at = MulDiv(static_cast<uint64_t>(k0), static_cast<uint64_t>(ay),
                                   static_cast<uint64_t>(m));
    int64_t y = seg.ys + static_cast<int64_t>(at.quotient);
    int64_t accY = 1 + static_cast<int64_t>(at.remainder);
    int64_t x = seg.xs + sx * k0;
    for (int64_t k = k0; k <= k1 && y < height; ++k) {
        Plot(canvas, x, y, pen);
        accY += ay;
        if (accY > m) {
            accY -= m;
            ++y;
        }
        x += sx;
    }
}

void DrawThinPolyline(const Canvas &canvas, const Vertex *vertices, int32_t count) {
    for (int32_t i = 0; i + 1 < count; ++i) DrawThinSegment(canvas, vertices[i], vertices[i + 1]);
}

void DrawThinPolyline64(const Canvas &canvas, const LinePoint *points, int32_t count) {
    for (int32_t i = 0; i + 1 < count; ++i) DrawThinSegment64(canvas, points[i], points[i + 1]);
}

void DrawThinOutline(const Canvas &canvas, Vertex *vertices, int32_t count) {
    if (count <= 0) return;
    vertices[count] = vertices[0];
    // The closing segment apart, so that count + 1 is never formed.
    DrawThinPolyline(canvas, vertices, count);
    DrawThinSegment(canvas, vertices[count - 1], vertices[count]);
}

}  // namespace peldrin
