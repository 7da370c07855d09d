// The C interface of peldrin_batch.h: each call is the loop of single
// calls through the library's public exports, so the library draws every
// pixel and a recording library records every call.
#include "peldrin_batch.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "ragged.h"

namespace {

// Disks and circles: a centre and a diameter a shape.
template <typename Draw>
int32_t Round(PeldrinHandle canvas, const Vertex *centres, const int32_t *diameters,
              const PeldrinColour *colours, int32_t n, Draw draw) {
    // The refusals come before the null canvas test, so a wrong argument is reported even when
    // there is nothing to draw on.
    if (n < 0) return PELDRIN_BATCH_NEGATIVE_COUNT;
    // With n at 0 the arrays are never read, so null is accepted for them. The colours are not
    // tested here because a null array is a valid choice: it leaves out the AI calls.
    if (n > 0 && (centres == nullptr || diameters == nullptr)) return PELDRIN_BATCH_NULL_ARRAY;
    if (canvas == nullptr) return 0;
    for (int32_t i = 0; i < n; ++i) {
        // AI for shape i must come before the draw call of shape i; the other way round, each
        // colour would reach the following shape.
        if (colours != nullptr) AI(canvas, colours[i]);
        draw(canvas, centres[i].x, centres[i].y, diameters[i]);
    }
    // The result counts the shapes handed on, whether or not they changed a pixel. The refusal
    // codes share this return value.
    return n;
}

// Rectangles: four corner values a shape.
template <typename Draw>
int32_t Boxes(PeldrinHandle canvas, const int32_t *corners, const PeldrinColour *colours, int32_t n,
              Draw draw) {
    if (n < 0) return PELDRIN_BATCH_NEGATIVE_COUNT;
    if (n > 0 && corners == nullptr) return PELDRIN_BATCH_NULL_ARRAY;
    if (canvas == nullptr) return 0;
    for (int32_t i = 0; i < n; ++i) {
        if (colours != nullptr) AI(canvas, colours[i]);
        // Shape 3 starts at element 12 and takes elements 12 to 15. The index is widened before
        // the multiplication, since i * 4 would overflow 32 bits from i = 536870912 on.
        const int32_t *c = corners + static_cast<ptrdiff_t>(i) * 4;
        draw(canvas, c[0], c[1], c[2], c[3]);
    }
    return n;
}

// Vertex shapes: each copied into the scratch buffer, which keeps the slot
// behind the last vertex that AO and AT write, so the caller's array is
// never touched.
template <typename Draw>
int32_t Ragged(PeldrinHandle canvas, const Vertex *vertices, int32_t vertexCount, const int32_t *offsets,
               const PeldrinColour *colours, int32_t n, Draw draw) {
    // The whole layout is checked before the first draw call, so a refused batch draws nothing,
    // and the loop below can subtract and copy without testing again.
    const batch::RaggedCheck check = batch::CheckRagged(vertices, vertexCount, offsets, n);
    if (check.code != 0) return check.code;
    if (n == 0 || canvas == nullptr) return 0;
    // One buffer serves every shape, so it is sized for the longest. Offsets {0, 3, 3, 8} give a
    // longest of 5 and a room of 6. Widening first keeps the + 1 from overflowing at INT32_MAX.
    const size_t room = static_cast<size_t>(check.longest) + 1;
    // Matters where size_t is 32 bits wide and the size in bytes could wrap.
    if (room > SIZE_MAX / sizeof(Vertex)) return PELDRIN_BATCH_NO_MEMORY;
    // The nothrow form turns a failed allocation into a return code, so no exception from it
    // crosses the C interface.
    std::unique_ptr<Vertex[]> scratch(new (std::nothrow) Vertex[room]);
    if (!scratch) return PELDRIN_BATCH_NO_MEMORY;
    for (int32_t i = 0; i < n; ++i) {
        // Reads entry i + 1, which is why n shapes need n + 1 offsets. Offsets {0, 3, 3, 8} give
        // counts of 3, 0 and 5.
        const int32_t count = offsets[i + 1] - offsets[i];
        // When vertexCount is 0 the vertices may be null, and memcpy must not be given a null
        // pointer even for 0 bytes. An empty shape still gets its AI and draw calls, as in a loop
        // of single calls.
        if (count > 0) {
            std::memcpy(scratch.get(), vertices + offsets[i], static_cast<size_t>(count) * sizeof(Vertex));
        }
        if (colours != nullptr) AI(canvas, colours[i]);
        // The count leaves out the spare slot. Slots from count on may hold leftovers of an
        // earlier, longer shape.
        draw(canvas, scratch.get(), count);
    }
    return n;
}

}  // namespace

extern "C" {

int32_t PELDRIN_BATCH_CALL peldrin_batch_disks(PeldrinHandle canvas, const Vertex *centres,
                                               const int32_t *diameters, const PeldrinColour *colours,
                                               int32_t n) {
    return Round(canvas, centres, diameters, colours, n,
                 [](PeldrinHandle c, int32_t x, int32_t y, int32_t d) { AM(c, x, y, d); });
}

int32_t PELDRIN_BATCH_CALL peldrin_batch_circles(PeldrinHandle canvas, const Vertex *centres,
                                                 const int32_t *diameters, const PeldrinColour *colours,
                                                 int32_t n) {
    return Round(canvas, centres, diameters, colours, n,
                 [](PeldrinHandle c, int32_t x, int32_t y, int32_t d) { AR(c, x, y, d); });
}

int32_t PELDRIN_BATCH_CALL peldrin_batch_fill_rects(PeldrinHandle canvas, const int32_t *corners,
                                                    const PeldrinColour *colours, int32_t n) {
    // Corners are passed on in array order as x1, y1, x2, y2, without being sorted.
    return Boxes(canvas, corners, colours, n,
                 [](PeldrinHandle c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { AN(c, x1, y1, x2, y2); });
}

int32_t PELDRIN_BATCH_CALL peldrin_batch_rects(PeldrinHandle canvas, const int32_t *corners,
                                               const PeldrinColour *colours, int32_t n) {
    return Boxes(canvas, corners, colours, n,
                 [](PeldrinHandle c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { AS(c, x1, y1, x2, y2); });
}

int32_t PELDRIN_BATCH_CALL peldrin_batch_lines(PeldrinHandle canvas, const Vertex *vertices, int32_t vertexCount,
                                               const int32_t *offsets, const PeldrinColour *colours, int32_t n) {
    return Ragged(canvas, vertices, vertexCount, offsets, colours, n,
                  [](PeldrinHandle c, Vertex *v, int32_t count) { AU(c, v, count); });
}

int32_t PELDRIN_BATCH_CALL peldrin_batch_closed_lines(PeldrinHandle canvas, const Vertex *vertices,
                                                      int32_t vertexCount, const int32_t *offsets,
                                                      const PeldrinColour *colours, int32_t n) {
    // The lambda takes a non-const Vertex pointer, which the scratch copy can supply and the
    // caller's const array cannot.
    return Ragged(canvas, vertices, vertexCount, offsets, colours, n,
                  [](PeldrinHandle c, Vertex *v, int32_t count) { AT(c, v, count); });
}

int32_t PELDRIN_BATCH_CALL peldrin_batch_fill_polygons(PeldrinHandle canvas, const Vertex *vertices,
                                                       int32_t vertexCount, const int32_t *offsets,
                                                       const PeldrinColour *colours, int32_t n) {
    return Ragged(canvas, vertices, vertexCount, offsets, colours, n,
                  [](PeldrinHandle c, Vertex *v, int32_t count) { AO(c, v, count); });
}

int32_t PELDRIN_BATCH_CALL peldrin_batch_round_lines(PeldrinHandle canvas, const Vertex *vertices,
                                                     int32_t vertexCount, const int32_t *offsets,
                                                     const PeldrinColour *colours, int32_t n, int32_t width) {
    // One width holds for the whole batch and is passed on unchecked.
    return Ragged(canvas, vertices, vertexCount, offsets, colours, n,
                  [width](PeldrinHandle c, Vertex *v, int32_t count) { AK(c, v, count, width); });
}

int32_t PELDRIN_BATCH_CALL peldrin_batch_rect_lines(PeldrinHandle canvas, const Vertex *vertices,
                                                    int32_t vertexCount, const int32_t *offsets,
                                                    const PeldrinColour *colours, int32_t n, int32_t penWidth,
                                                    int32_t penHeight) {
    return Ragged(canvas, vertices, vertexCount, offsets, colours, n,
                  [penWidth, penHeight](PeldrinHandle c, Vertex *v, int32_t count) {
                      AL(c, v, count, penWidth, penHeight);
                  });
}

}  // extern "C"
