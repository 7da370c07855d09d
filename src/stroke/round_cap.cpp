/*
 * Records midpoint disks as row spans, either straight into the span table or once into a profile
 * of offsets that many caps reuse.
 */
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

void MakeCapProfile(int64_t r, CapProfile &profile) {
    if (r < 0 || r > kMaxProfiledRadius) {
        // The runs stay unset; DrawSegment finds that this 0 differs from its r and takes the
        // clipping steps.
        profile.r = 0;
        return;
    }
    profile.r = static_cast<int32_t>(r);
    int32_t half[2 * kMaxProfiledRadius + 1];
    for (int32_t k = 0; k <= 2 * profile.r; ++k) half[k] = -1;
    // The runs of a cap about (r, r): row index and half-width right - r.
    ForEachDiskRun(r, r, r, [&](int64_t row, int64_t, int64_t right) {
        if (right - r > half[row]) half[row] = static_cast<int32_t>(right - r);
    });
    for (int32_t k = 0; k <= 2 * profile.r; ++k) {
        // Stored columns are one higher: h = 3 gives -2 and 4 for cx - 3 .. cx + 3.
        profile.run[2 * k] = 1 - half[k];
        profile.run[2 * k + 1] = 1 + half[k];
    }
}

}  // namespace peldrin
