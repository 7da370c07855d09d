#include "raster/thin_line.h"

#include "canvas/arith.h"
#include "canvas/fast_paths.h"
#include "raster/run_fill.h"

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

void StepThinSegment(const Canvas &canvas, const ClippedSegment &seg) {
    const int64_t width = canvas.width;
    const int64_t height = canvas.height;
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

namespace {

// Both ends' columns on the canvas: every coordinate and difference of the
// clipped segment then fits 32 bits, and no point needs a column test.
bool ColumnsStayOnCanvas(const ClippedSegment &seg, int64_t width) {
    return seg.xs >= 0 && seg.xs < width && seg.xe >= 0 && seg.xe < width;
}

// floor(ax * 2^32 / m) + 1 for 0 <= ax <= m < 2^16, by two 16-bit steps
// of long division in 32-bit integers, which a 32-bit build divides
// without a library call.
inline uint64_t FixedPointSlope(uint32_t ax, uint32_t m) {
    const uint32_t whole = ax / m, rest = ax % m;
    const uint32_t high = (rest << 16) / m, rest2 = (rest << 16) % m;
    const uint32_t low = (rest2 << 16) / m;
    return (static_cast<uint64_t>(whole) << 32 | high << 16 | low) + 1;
}

// A first-level data cache of the usual make has 64 sets of 64-byte lines,
// indexed by address bits 6 to 11. Rows whose stride is no multiple of
// 1024 put a column's successive rows into 8 or more of those sets; at
// multiples of 1024 they share 4 or fewer, and stores issued faster than
// the accumulator's pace evict each other's lines before they land: a
// steep segment of up to 128 rows on rows of 2048 bytes takes 296 ns by
// the running sum against 146 ns by the accumulator, while at 1920 bytes
// it takes 45 ns against 118 ns.
inline bool RowsSpreadOverCacheSets(size_t stride) { return stride % 1024 != 0; }

// `rows` (>= 1) rows of a shallow segment's runs of q or q + 1 points (see
// the stepper below), from the point p, rightward or leftward. One loop a
// direction keeps the direction out of the loop, and out of the 32-bit
// build's few registers; the pointer moves only onto points it stores.
// Runs of at most 3 points, most of the rows of a short segment, take
// three byte stores, first[0], first[n / 2] and first[n - 1], which cover
// every byte of a run of 1 to 3 and no other: no branch on a length that
// alternates between q and q + 1 at rows no predictor knows.
template <bool kRightward, bool kShort>
inline void ShallowRuns(uint8_t *p, size_t stride, int32_t rows, int32_t q, int32_t r, int32_t ay,
                        uint32_t penWord) {
    int32_t e = 0;
    for (;;) {
        const bool longer = r > e;
        const size_t n = static_cast<size_t>(q) + (longer ? 1u : 0u);
        e += (longer ? ay : 0) - r;
        uint8_t *const first = kRightward ? p : p - (n - 1);
        if (kShort) {
            const auto pen = static_cast<uint8_t>(penWord);
            first[0] = pen;
            first[n >> 1] = pen;
            first[n - 1] = pen;
        } else {
            FillBytes(first, n, penWord);
        }
        if (--rows == 0) return;
        p = kRightward ? p + (stride + n) : p + (stride - n);
    }
}

template <bool kRightward>
inline void ShallowRunsOf(uint8_t *p, size_t stride, int32_t rows, int32_t q, int32_t r, int32_t ay,
                          uint32_t penWord) {
    if (q <= 2) {
        ShallowRuns<kRightward, true>(p, stride, rows, q, r, ay, penWord);
    } else {
        ShallowRuns<kRightward, false>(p, stride, rows, q, r, ay, penWord);
    }
}

// Start (xs, ys) and end (xe, ye) with 0 <= xs, xe < W and 0 <= ys <= ye <= H.
// The layer is one block whose rows lie `stride` bytes apart, so the walk
// moves a byte offset from row 0 instead of looking each row up. Offsets
// are unsigned and wrap on a step of -1, which is defined and lands on the
// intended byte.
void StepOnCanvas(const Canvas &canvas, int32_t xs, int32_t ys, int32_t xe, int32_t ye) {
    const int32_t height = canvas.height;
    if (ys >= height) return;  // only row H, which is never written
    const int32_t dx = xe - xs;
    const int32_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int32_t ax = dx < 0 ? -dx : dx;
    const int32_t ay = ye - ys;  // 0 .. H - ys
    const size_t stride = canvas.dib.stride;
    uint8_t *const bits = canvas.rowTable[0];
    size_t at = static_cast<size_t>(ys) * stride + static_cast<size_t>(xs);
    const size_t step = static_cast<size_t>(sx);
    // The last row to write: the end's, unless the top clip left it on row H.
    const int32_t lastRow = ay < height - ys ? ay : height - 1 - ys;
    if (ay >= ax) {
        const uint8_t pen = PenIndex(canvas);
        if (ay != 0 && ay <= kMaxFixedPointSteps && RowsSpreadOverCacheSets(stride)) {
            // Steep, m = ay < 2^16: point k's column offset floor(k * ax / m)
            // is the top half of k * s with s = floor(ax * 2^32 / m) + 1.
            // Write s = ax * 2^32 / m + f, 0 < f <= 1, and k * ax = q * m + c
            // with c <= m - 1: k * s / 2^32 = q + c / m + k * f / 2^32, and
            // k * f / 2^32 <= m / 2^32 < 1 / m as m^2 < 2^32, so the sum
            // stays below q + 1. The running sum needs no compare.
            const uint64_t s = FixedPointSlope(static_cast<uint32_t>(ax), static_cast<uint32_t>(ay));
            const size_t flip = sx < 0 ? ~size_t{0} : 0;  // -c is (c ^ flip) - flip
            uint64_t sum = 0;
            for (int32_t k = 0; k <= lastRow; ++k, sum += s, at += stride) {
                const auto c = static_cast<size_t>(static_cast<uint32_t>(sum >> 32));
                bits[at + ((c ^ flip) - flip)] = pen;
            }
            return;
        }
        // Steep: one point a row, k = 0 .. m with m = ay. The column moves
        // when the accumulator passes m; masking the step instead of
        // branching on it keeps slopes near 1/2 from mispredicting.
        int32_t acc = 1;
        for (int32_t k = 0; k <= lastRow; ++k) {
            bits[at] = pen;
            acc += ax;
            const size_t carry = 0u - static_cast<size_t>(acc > ay);  // all ones or zero
            acc -= ay & static_cast<int32_t>(carry);
            at += stride + (step & carry);
        }
        return;
    }
    // Shallow: the points of row t are k = K(t) .. K(t + 1) - 1 with
    // K(t) = ceil(t * m / ay), m = ax, since row t holds the k with
    // floor(k * ay / m) = t. Writing m = q * ay + r, each run is q or q + 1
    // long: K(t + 1) - K(t) = q + [r > e(t)], where e(t) = ceil(t * r / ay)
    // * ay - t * r lies in [0, ay) and moves to e(t) - r, plus ay when the
    // run was the longer one. So the runs follow from integer steps alone,
    // and the last row, t = ay, holds only the end point.
    const uint32_t penWord = canvas.penWord;
    if (ay == 0) {
        const size_t first = sx > 0 ? at : at - static_cast<size_t>(ax);
        FillBytes(bits + first, static_cast<size_t>(ax) + 1, penWord);
        return;
    }
    const int32_t q = ax / ay, r = ax % ay;
    // lastRow <= ay: the rows before ay hold runs, and row ay, when it is
    // written, the end point alone; with ay > 0 and lastRow >= 0 there is
    // at least one run row.
    const int32_t runRows = lastRow < ay ? lastRow + 1 : ay;
    if (sx > 0) {
        ShallowRunsOf<true>(bits + at, stride, runRows, q, r, ay, penWord);
    } else {
        ShallowRunsOf<false>(bits + at, stride, runRows, q, r, ay, penWord);
    }
    // Point m is the end itself.
    if (lastRow == ay)
        bits[static_cast<size_t>(ye) * stride + static_cast<size_t>(xe)] = static_cast<uint8_t>(penWord);
}

// A run of n points from offset `at` in the direction sx; returns the
// offset of the point after it.
inline size_t StoreRun(uint8_t *bits, size_t at, size_t n, int64_t sx, uint32_t penWord) {
    if (sx > 0) {
        FillBytes(bits + at, n, penWord);
        return at + n;
    }
    FillBytes(bits + (at - (n - 1)), n, penWord);
    return at - n;
}

// On the canvas, with rows up to H, which the stepper steps but never writes.
inline bool EndOnCanvas(const Canvas &canvas, Vertex v) {
    return static_cast<uint32_t>(v.x) < static_cast<uint32_t>(canvas.width) &&
           static_cast<uint32_t>(v.y) <= static_cast<uint32_t>(canvas.height);
}

}  // namespace

void StepThinSegmentOnCanvas(const Canvas &canvas, const ClippedSegment &seg) {
    if (!seg.visible) return;
    StepOnCanvas(canvas, static_cast<int32_t>(seg.xs), static_cast<int32_t>(seg.ys),
                 static_cast<int32_t>(seg.xe), static_cast<int32_t>(seg.ye));
}

namespace {

// floor(a * b / c) and the remainder, in 64 bits, or in 32 where a * b
// stays below 2^32.
inline MulDivResult MulDivIn(uint64_t a, uint64_t b, uint64_t c) { return MulDiv(a, b, c); }

struct MulDiv32Result {
    uint32_t quotient;
    uint32_t remainder;
};
inline MulDiv32Result MulDivIn(uint32_t a, uint32_t b, uint32_t c) {
    const uint32_t p = a * b;
    return {p / c, p % c};
}

// Only the points k0 .. k1 of a shallow segment (m = ax > ay) lie on the
// canvas's columns. Point k0 is on row floor(k0 * ay / m), where the
// accumulator 1 + c, c = k0 * ay mod m, stays at most m for n - 1 more
// points: n = floor((m - 1 - c) / ay) + 1. The next row then starts with
// the accumulator at 1 + e, e = c + n * ay - m in [0, ay), and from there
// on the run lengths are those of the on-canvas stepper, q + [r > e], with
// m = q * ay + r. Everything is unsigned: c < m, and n * ay stays below
// m + ay. In 64 bits nothing wraps for ends within +-2^61; U is 32 bits
// when m < 2^16, as then ay < m, k0 <= m and k0 * ay < 2^32, and every
// other value stays below m + ay < 2^17.
template <typename U>
void ShallowAcrossColumns(const Canvas &canvas, const ClippedSegment &seg, U m, U ay) {
    const int64_t sx = seg.xe > seg.xs ? 1 : -1;
    const auto [k0, last] = ColumnsOnCanvas(seg.xs, sx, canvas.width);
    const int64_t k1 = last > static_cast<int64_t>(m) ? static_cast<int64_t>(m) : last;
    if (k0 > k1) return;
    const auto start = MulDivIn(static_cast<U>(k0), ay, m);
    const int64_t first = seg.ys + static_cast<int64_t>(start.quotient);
    if (first >= canvas.height) return;
    auto y = static_cast<int32_t>(first);  // 0 .. H - 1
    const size_t stride = canvas.dib.stride;
    uint8_t *const bits = canvas.rowTable[0];
    const uint32_t penWord = canvas.penWord;
    size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(seg.xs + sx * k0);
    auto left = static_cast<U>(k1 - k0) + 1;  // at most W points
    if (ay == 0) {
        StoreRun(bits, at, static_cast<size_t>(left), sx, penWord);
        return;
    }
    const U q = m / ay, r = m % ay;
    const U c = start.remainder;
    U n = (m - 1 - c) / ay + 1;
    U e = c + n * ay - m;
    for (;;) {
        const U len = n < left ? n : left;
        at = StoreRun(bits, at, static_cast<size_t>(len), sx, penWord);
        left -= len;
        if (left == 0 || ++y >= canvas.height) return;
        at += stride;
        const bool longer = r > e;
        n = q + (longer ? 1 : 0);
        e = e + (longer ? ay : 0) - r;
    }
}

}  // namespace

void StepShallowAcrossColumns(const Canvas &canvas, const ClippedSegment &seg) {
    if (!seg.visible) return;
    const uint64_t m = Magnitude(seg.xe - seg.xs), ay = static_cast<uint64_t>(seg.ye - seg.ys);
    if (m <= 0xFFFF) {
        ShallowAcrossColumns<uint32_t>(canvas, seg, static_cast<uint32_t>(m), static_cast<uint32_t>(ay));
    } else {
        ShallowAcrossColumns<uint64_t>(canvas, seg, m, ay);
    }
}

void DrawThinSegment64(const Canvas &canvas, LinePoint p, LinePoint q) {
    const ClippedSegment seg = ClipThinSegment64(canvas.width, canvas.height, p, q);
    if (!seg.visible) return;
    if (!kFastPaths) {
        StepThinSegment(canvas, seg);
    } else if (ColumnsStayOnCanvas(seg, canvas.width)) {
        StepThinSegmentOnCanvas(canvas, seg);
    } else if (Magnitude(seg.xe - seg.xs) > static_cast<uint64_t>(seg.ye - seg.ys)) {
        StepShallowAcrossColumns(canvas, seg);
    } else {
        StepThinSegment(canvas, seg);
    }
}

// Both ends on the canvas leave nothing to cull or clip, and everything
// fits 32 bits: a 32-bit build then never touches a 64-bit value.
void DrawThinSegment(const Canvas &canvas, Vertex p, Vertex q) {
    if (kFastPaths && EndOnCanvas(canvas, p) && EndOnCanvas(canvas, q)) {
        const Vertex &start = p.y < q.y ? p : q;
        const Vertex &end = p.y < q.y ? q : p;
        StepOnCanvas(canvas, start.x, start.y, end.x, end.y);
        return;
    }
    DrawThinSegment64(canvas, ToLinePoint(p), ToLinePoint(q));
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
