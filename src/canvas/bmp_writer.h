// BMP export: an uncompressed, bottom-up, 8-bit palettised file with all
// 256 palette entries. The file is described first as runs of bytes, so
// they can be checked in memory; only WriteBmpFile touches a file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas/canvas.h"
#include "canvas/file_save.h"

namespace peldrin {

constexpr size_t kBmpHeadersBytes = 54;
constexpr uint32_t kBmpPixelOffset = 1078;
constexpr int kBmpRuns = 3;

// The 14-byte file header followed by the 40-byte information header.
void FillBmpHeaders(const Canvas &canvas, uint8_t out[kBmpHeadersBytes]);
// The same for a canvas known only by its DIB's fields, as a host holding
// a copy of the block knows it.
void FillBmpHeaders(int32_t width, int32_t height, int16_t bitCount, uint8_t out[kBmpHeadersBytes]);
// The whole file as three runs: the headers (filled into `headers`), the
// palette, and the image rows, row 0 first, padding included.
void BmpRuns(const Canvas &canvas, uint8_t headers[kBmpHeadersBytes], ByteRun runs[kBmpRuns]);
// Saves the image to the file at `path` with SaveFile: a regular file is
// replaced whole or left as it was.
bool WriteBmpFile(const Canvas &canvas, const char *path);

}  // namespace peldrin
