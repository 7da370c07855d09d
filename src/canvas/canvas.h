// The canvas record and its layers.
//
// A canvas owns three 8-bit rasters of one size and one stride: the image
// (inside the DIB block the host reads), the mask and the scratch layer.
// Each layer is reached through a row table whose entry i points to row i,
// row 0 being the bottom row. Primitives draw through `rowTable` with
// `penWord`; mask mode (table and pen) and the complex polygon fill (table
// only) redirect drawing by exchanging those, so no primitive knows which
// layer it draws into.
#pragma once

#include <cstddef>
#include <cstdint>

#include "peldrin.h"

namespace peldrin {

constexpr int32_t kMinSize = 5;
// The stride field of the descriptor is 16 bits wide.
constexpr int32_t kMaxWidth = 65532;
constexpr int32_t kHeaderBytes = 40;
constexpr int32_t kPaletteEntries = 256;
constexpr int32_t kPaletteOffset = kHeaderBytes;
constexpr int32_t kPixelOffset = kHeaderBytes + kPaletteEntries * 4;  // 1064
constexpr int32_t kBlockSlack = 64;
constexpr int32_t kZoomHistorySize = 40;
constexpr uint32_t kWhite = 0x00FFFFFFu;
constexpr uint32_t kPenWordIndex1 = 0x01010101u;

using RowTable = uint8_t **;

struct ZoomEntry {
    int32_t direction;
    int32_t scale;
    int32_t originX;
    int32_t originY;
};

struct MaskRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// One row of a canvas's span storage, in 1-based columns (column + 1, 0 =
// nothing recorded). Wide strokes keep one span per row here; the polygon
// fill reuses the same two words as its per-row crossing counter and its
// waiting crossing (see stroke/span_table.h and raster/polygon_edge.h).
// 32-bit fields hold every column of the widest canvas.
struct SpanRow {
    int32_t start;
    int32_t end;
};

struct Canvas {
    ZoomEntry zoomHistory[kZoomHistorySize];
    int32_t zoomDepth;
    DibDescriptor dib;
    uint32_t backgroundColour;
    int32_t originX;
    int32_t originY;
    int32_t penScale;
    int32_t divX;
    int32_t divY;
    int32_t height;
    int32_t width;
    int32_t lastColumn;
    RowTable rowTable;
    uint32_t penColour;
    int32_t paletteUsed;
    uint32_t penWord;
    bool maskMode;
    uint8_t *maskBits;
    RowTable parkedRowTable;
    uint32_t savedPenWord;
    MaskRect maskRect;
    uint8_t *scratchBits;
    RowTable scratchRowTable;
    // `height` rows of working storage for the wide strokes and the polygon
    // fill. Each canvas has its own, so that drawing never allocates and
    // calls on different canvases share nothing.
    SpanRow *spanRows;
};

// Creates a canvas of the given size (raised to 5, widths lowered to
// 65532). Returns null, with nothing left allocated, when memory cannot be
// had or the buffer sizes do not fit the address space.
Canvas *CreateCanvas(int32_t width, int32_t height);
void DestroyCanvas(Canvas *canvas);
// Takes the raster size for good, fits the world window to it and releases
// the image, the mask, their row tables and the span storage. Sizes of 0 or
// less change nothing.
void ReleaseRasters(Canvas *canvas, int32_t rasterWidth, int32_t rasterHeight, int32_t x0,
                    int32_t y0, int32_t worldWidth, int32_t worldHeight);
// The rasters are still held: drawing, clearing and writing are allowed.
inline bool HasRasters(const Canvas &canvas) { return canvas.dib.block != nullptr; }

const char *Banner();

inline uint8_t PenIndex(const Canvas &canvas) { return static_cast<uint8_t>(canvas.penWord); }
inline uint8_t *Palette(const Canvas &canvas) {
    return static_cast<uint8_t *>(canvas.dib.block) + kPaletteOffset;
}
inline size_t LayerBytes(const Canvas &canvas) {
    return static_cast<size_t>(canvas.dib.stride) * static_cast<size_t>(canvas.height);
}

}  // namespace peldrin
