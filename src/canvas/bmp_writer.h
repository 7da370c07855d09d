// BMP export: an uncompressed, bottom-up, 8-bit palettised file with all
// 256 palette entries. Everything is computed first and written to a sink,
// so the bytes can be checked in memory; only WriteBmpFile touches a file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

constexpr size_t kBmpHeadersBytes = 54;
constexpr uint32_t kBmpPixelOffset = 1078;

// A byte sink: `write` returns false when the bytes could not be taken.
struct BmpSink {
    void *context;
    bool (*write)(void *context, const void *bytes, size_t count);
};

// The 14-byte file header followed by the 40-byte information header.
void FillBmpHeaders(const Canvas &canvas, uint8_t out[kBmpHeadersBytes]);
// Headers, palette and the image rows, row 0 first. False when the sink
// refused any of it.
bool WriteBmp(const Canvas &canvas, BmpSink sink);
// Writes the image to the file at `path`. False when the file could not be
// opened, written, flushed or closed; an incomplete regular file is removed.
bool WriteBmpFile(const Canvas &canvas, const char *path);

}  // namespace peldrin
