// The BMP file the library writes: uncompressed, bottom-up, 8-bit
// palettised, with all 256 palette entries. It is described as runs of
// bytes over the image's own memory, so that it can be checked in memory,
// written whole by SaveFile, or streamed as it stands.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file_save.h"

namespace peldrin {

constexpr size_t kBmpHeadersBytes = 54;
constexpr uint32_t kBmpPixelOffset = 1078;
constexpr int kBmpRuns = 3;

// What the file is made of: the sizes, 256 palette entries of four bytes
// (blue, green, red, 0), and the rows one after the other, row 0 (the
// bottom) first, padding included.
struct BmpImage {
    int32_t width;
    int32_t height;
    uint16_t bitCount;
    const uint8_t *palette;
    const uint8_t *rows;
    size_t rowBytes;  // all the rows together
};

// The 14-byte file header followed by the 40-byte information header.
void FillBmpHeaders(const BmpImage &image, uint8_t out[kBmpHeadersBytes]);
// The whole file as three runs: the headers (filled into `headers`), the
// palette, and the rows.
void BmpRuns(const BmpImage &image, uint8_t headers[kBmpHeadersBytes], ByteRun runs[kBmpRuns]);
// Saves the file to `path` with SaveFile: a regular file is replaced whole
// or left as it was.
bool WriteBmpFile(const BmpImage &image, const char *path);

}  // namespace peldrin
