#include "canvas/canvas.h"

#include <cstring>

#include "canvas/allocate.h"
#include "canvas/bytes.h"
#include "canvas/mapping.h"

namespace peldrin {

namespace {

// A row table over `rows` rows of `stride` bytes starting at `bits`, or
// null when it cannot be allocated.
RowTable BuildRowTable(uint8_t *bits, size_t stride, int32_t rows) {
    // The multiplication relies on CreateCanvas having already bounded the row count against
    // SIZE_MAX.
    auto table = static_cast<RowTable>(AllocateBuffer(sizeof(uint8_t *) * static_cast<size_t>(rows)));
    if (table == nullptr) return nullptr;
    for (int32_t i = 0; i < rows; ++i) table[i] = bits + static_cast<size_t>(i) * stride;
    return table;
}

// A positive height marks the rows as bottom-up, matching row 0 as the bottom row; a colours-used
// field of 0 means the full 256 entries for 8 bits.
void WriteBitmapHeader(uint8_t *header, int32_t width, int32_t height, uint32_t imageSize) {
    StoreLE32(header + 0, 40);
    StoreLE32(header + 4, static_cast<uint32_t>(width));
    StoreLE32(header + 8, static_cast<uint32_t>(height));
    StoreLE16(header + 12, 1);
    StoreLE16(header + 14, 8);
    StoreLE32(header + 16, 0);
    StoreLE32(header + 20, imageSize);
    StoreLE32(header + 24, 0);
    StoreLE32(header + 28, 0);
    StoreLE32(header + 32, 0);
    StoreLE32(header + 36, 0);
}

// Works on a partly built canvas, since unset pointers are null and free ignores null. Pointers
// are left dangling, so the record must be released straight after.
void FreeBuffers(Canvas *canvas) {
    ReleaseBuffer(canvas->dib.block);
    ReleaseBuffer(canvas->rowTable);
    ReleaseBuffer(canvas->parkedRowTable);
    ReleaseBuffer(canvas->maskBits);
    ReleaseBuffer(canvas->scratchBits);
    ReleaseBuffer(canvas->scratchRowTable);
    ReleaseBuffer(canvas->spanRows);
}

}  // namespace

Canvas *CreateCanvas(int32_t width, int32_t height) {
    auto *canvas = static_cast<Canvas *>(AllocateBuffer(sizeof(Canvas)));
    if (canvas == nullptr) return nullptr;
    // Every field not set below starts at 0 (false, null).
    std::memset(canvas, 0, sizeof(Canvas));
    if (width < kMinSize) width = kMinSize;
    if (width > kMaxWidth) width = kMaxWidth;
    if (height < kMinSize) height = kMinSize;
    canvas->width = width;
    canvas->height = height;
    FitWindow(*canvas, width, height, -2800000, -2800000, 5600000, 5600000);
    // The fit's scale stays but not its centred origin: world (0, 0) falls
    // on the bottom-left pixel.
    canvas->originX = 0;
    canvas->originY = 0;
    canvas->lastColumn = width - 1;

    const size_t stride = (static_cast<size_t>(width) * 8 + 31) / 32 * 4;
    const size_t rows = static_cast<size_t>(height);
    const size_t fixed = static_cast<size_t>(kPixelOffset + kBlockSlack);
    if (rows > (SIZE_MAX - fixed) / stride || rows > SIZE_MAX / sizeof(uint8_t *) ||
        rows > SIZE_MAX / sizeof(SpanRow) || stride * rows > UINT32_MAX) {
        ReleaseBuffer(canvas);
        return nullptr;
    }
    const size_t layerBytes = stride * rows;
    // The layers start as zeros: a host that reads or saves a canvas before
    // AH must not get what the heap held, and a recording of it must replay.
    auto *block = static_cast<uint8_t *>(AllocateZeroedBuffer(fixed + layerBytes));
    canvas->dib.block = block;
    if (block != nullptr) {
        // Ordinary memory: the header is the block itself.
        canvas->dib.header = block;
        canvas->dib.bits = block + kPixelOffset;
        canvas->dib.width = width;
        canvas->dib.height = height;
        canvas->dib.bitCount = 8;
        canvas->dib.stride = static_cast<uint16_t>(stride);
        canvas->dib.bytesPerPixel = 1;
        WriteBitmapHeader(block, width, height, static_cast<uint32_t>(layerBytes));
        // The zeroed palette is black but for entry 1, white.
        StoreLE32(block + kPaletteOffset + 4, kWhite);
        canvas->paletteUsed = 2;
        canvas->penWord = kPenWordIndex1;
        canvas->rowTable = BuildRowTable(canvas->dib.bits, stride, height);
    }
    canvas->maskBits = static_cast<uint8_t *>(AllocateZeroedBuffer(layerBytes));
    if (canvas->maskBits != nullptr) {
        canvas->parkedRowTable = BuildRowTable(canvas->maskBits, stride, height);
    }
    canvas->scratchBits = static_cast<uint8_t *>(AllocateZeroedBuffer(layerBytes));
    if (canvas->scratchBits != nullptr) {
        canvas->scratchRowTable = BuildRowTable(canvas->scratchBits, stride, height);
    }
    canvas->spanRows = static_cast<SpanRow *>(AllocateBuffer(sizeof(SpanRow) * rows));
    if (canvas->dib.block == nullptr || canvas->rowTable == nullptr ||
        canvas->parkedRowTable == nullptr || canvas->scratchRowTable == nullptr ||
        canvas->spanRows == nullptr) {
        FreeBuffers(canvas);
        ReleaseBuffer(canvas);
        return nullptr;
    }
    return canvas;
}

void DestroyCanvas(Canvas *canvas) {
    if (canvas == nullptr) return;
    FreeBuffers(canvas);
    ReleaseBuffer(canvas);
}

void ReleaseRasters(Canvas *canvas, int32_t rasterWidth, int32_t rasterHeight, int32_t x0,
                    int32_t y0, int32_t worldWidth, int32_t worldHeight) {
    // The fit refuses sizes of 0 or less, and then nothing changes.
    if (!FitWindow(*canvas, rasterWidth, rasterHeight, x0, y0, worldWidth, worldHeight)) return;
    canvas->width = rasterWidth;
    canvas->height = rasterHeight;
    // Both tables go, so it doesn't matter whether mask mode has exchanged them. The scratch layer
    // and its table stay until DestroyCanvas.
    ReleaseBuffer(canvas->dib.block);
    ReleaseBuffer(canvas->rowTable);
    ReleaseBuffer(canvas->parkedRowTable);
    ReleaseBuffer(canvas->maskBits);
    // The span storage is sized for the old height and serves drawing only,
    // which is not allowed from here on; it goes with the rasters.
    ReleaseBuffer(canvas->spanRows);
    // A null block makes HasRasters false, and the nulls keep DestroyCanvas from freeing these
    // buffers twice.
    canvas->dib.block = nullptr;
    canvas->rowTable = nullptr;
    canvas->parkedRowTable = nullptr;
    canvas->maskBits = nullptr;
    canvas->spanRows = nullptr;
}

const char *Banner() { return "PELDRIN.dll V1.2"; }

}  // namespace peldrin
