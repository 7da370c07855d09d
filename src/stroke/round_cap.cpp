#include "stroke/round_cap.h"

#include "raster/midpoint_circle.h"
#include "stroke/span_table.h"

namespace peldrin {

void WidenRoundCap(Canvas &canvas, int64_t cx, int64_t cy, int64_t r) {
    if (r < 0) return;
    ForEachDiskRunOnRows(cx, cy, r, canvas.height, [&](int64_t row, int64_t left, int64_t right) {
        WidenSpan(canvas, row, left, right);
    });
}

void WidenRoundCapByProfile(Canvas &canvas, int32_t cx, int32_t cy, const CapProfile &cap) {
    const int64_t first = int64_t{cy} - cap.r;  // the row of run[0]
    const int64_t low = first < 0 ? 0 : first;
    const int64_t high = first + 2 * cap.r < canvas.height - 1 ? first + 2 * cap.r : canvas.height - 1;
    if (low > high) return;
    // A centre further off than the cap reaches stores what the nearer one
    // stores (every column clamps to the same border), so the columns are
    // formed in 32 bits.
    const int32_t reach = kMaxProfiledRadius + 1, width = canvas.width;
    const int32_t x = cx < -reach ? -reach : (cx > width + reach ? width + reach : cx);
    const int32_t *run = cap.run + 2 * (low - first);
    SpanRow *const span = canvas.spanRows;
    for (auto row = static_cast<int32_t>(low); row <= static_cast<int32_t>(high); ++row, run += 2) {
        // x + run[] is the stored form of a column, clamped as SpanColumn does.
        const int32_t s = x + run[0], e = x + run[1];
        WidenStoredSpan(span[row], s < 1 ? 1 : (s > width ? width : s),
                        e < 1 ? 1 : (e > width ? width : e));
    }
}

void MakeCapProfile(int64_t r, CapProfile &profile) {
    if (r < 0 || r > kMaxProfiledRadius) {
        profile.r = 0;
        return;
    }
    profile.r = static_cast<int32_t>(r);
    // The widest half-width by row offset t = |row - cy|: the steps' runs
    // come in pairs at cy +- t, so one half of the rows is walked and
    // mirrored. Step (i, j) covers offset i with j and, when about to
    // shrink j, offset j with i. A step shrinks when the next one has a
    // lower j; the last step, (i, j) with j >= i, shrinks unless j = i (else
    // the walk would go on), and then its shrink adds i at offset i, which
    // the step itself holds already: so it is taken as shrinking.
    int32_t half[kMaxProfiledRadius + 1];
    for (int32_t t = 0; t <= profile.r; ++t) half[t] = -1;
    RecordedCircle walk;
    RecordMidpointCircle(profile.r, walk);
    for (int32_t i = 0; i < walk.n; ++i) {
        const int32_t j = walk.j[i];
        if (j > half[i]) half[i] = j;
        if ((i + 1 == walk.n || walk.j[i + 1] < j) && i > half[j]) half[j] = i;
    }
    int32_t *const middle = profile.run + 2 * profile.r;  // row cy
    for (int32_t t = 0; t <= profile.r; ++t) {
        middle[-2 * t] = middle[2 * t] = 1 - half[t];
        middle[1 - 2 * t] = middle[1 + 2 * t] = 1 + half[t];
    }
}

}  // namespace peldrin
