#include "raster/polygon_slots.h"

#include <cstring>

#include "raster/polygon_marks.h"
#include "raster/polygon_stepper.h"
#include "raster/run_fill.h"

namespace peldrin {

namespace {

inline uint64_t LoadSlots(const SpanRow &row) {
    uint64_t word;
    std::memcpy(&word, &row, sizeof word);
    return word;
}

inline void StoreSlots(SpanRow &row, uint64_t word) { std::memcpy(&row, &word, sizeof word); }

// Records the edge's crossing, as column + 1, on every row it visits.
void RecordEdge(SpanRow *rows, Vertex a, Vertex b, int32_t width, int32_t height) {
    const Vertex lower = a.y < b.y ? a : b, upper = a.y < b.y ? b : a;
    const int32_t first = lower.y + 1;  // at most 2^24 + 1
    const int32_t last = upper.y < height - 1 ? upper.y : height - 1;
    if (first > last) return;
    EdgeStepper stepper = StartStepper(lower, upper, 1);
    for (int32_t y = first;; ++y) {
        int32_t x = stepper.Crossing();
        x = x < 0 ? 0 : (x > width - 1 ? width - 1 : x);
        StoreSlots(rows[y], LoadSlots(rows[y]) << 16 | static_cast<uint32_t>(x + 1));
        if (y == last) break;
        stepper.Step();
    }
}

// One pair's run as its ends: the first column and the one after the last.
inline void PairEnds(uint64_t word, int shift, uint16_t &from, uint16_t &to) {
    const auto p = static_cast<uint16_t>(word >> (shift + 16)), q = static_cast<uint16_t>(word >> shift);
    from = static_cast<uint16_t>((p < q ? p : q) - 1);
    to = p < q ? q : p;
}

}  // namespace

bool SlotsHoldCrossings(const Vertex *v, int32_t n) {
    if (n > kMaxSlottedVertices) return false;
    for (int32_t i = 0; i < n; ++i) {
        if (v[i].y < 0 || !WithinStepped(v[i])) return false;
    }
    return true;
}

void FillFromSlots(Canvas &canvas, const Vertex *v, int32_t n, int32_t minX, int32_t maxX, int32_t minY,
                   int32_t maxY) {
    SpanRow *const rows = canvas.spanRows;
    for (int32_t y = minY; y <= maxY; ++y) StoreSlots(rows[y], 0);
    const int32_t width = canvas.width, height = canvas.height;
    RecordEdge(rows, v[0], v[n - 1], width, height);
    for (int32_t i = 1; i < n; ++i) RecordEdge(rows, v[i - 1], v[i], width, height);

    const uint32_t penWord = canvas.penWord;
    uint8_t *const *const image = canvas.rowTable;
    uint8_t *const *const scratch = canvas.scratchRowTable;
    for (int32_t y = minY; y <= maxY; ++y) {
        const uint64_t word = LoadSlots(rows[y]);
        StoreSlots(rows[y], 0);
        uint8_t *const s = scratch[y];
        FillRun(s, minX, maxX, 0);
        if (word == 0) continue;
        uint16_t a, b;
        PairEnds(word, 0, a, b);
        if (word >> 32 == 0) {
            PaintBetweenEnds(s, image[y], a, b, penWord);
            continue;
        }
        uint16_t c, d;
        PairEnds(word, 32, c, d);
        PaintFourEnds(s, image[y], a, b, c, d, penWord);
    }
}

}  // namespace peldrin
