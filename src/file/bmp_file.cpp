/*
 * Lays out a palettised BMP as headers, palette and rows, and hands these runs to SaveFile without
 * copying the pixels.
 */
#include "bmp_file.h"

#include "canvas/bytes.h"

namespace peldrin {

void FillBmpHeaders(const BmpImage &image, uint8_t out[kBmpHeadersBytes]) {
    out[0] = 'B';
    out[1] = 'M';
    StoreLE32(out + 2, 0);  // the file size field stays 0
    StoreLE16(out + 6, 0);
    StoreLE16(out + 8, 0);
    // The 54 header bytes plus 256 * 4 palette bytes put the first pixel at 1078.
    StoreLE32(out + 10, kBmpPixelOffset);
    StoreLE32(out + 14, 40);
    StoreLE32(out + 18, static_cast<uint32_t>(image.width));
    StoreLE32(out + 22, static_cast<uint32_t>(image.height));
    StoreLE16(out + 26, 1);
    StoreLE16(out + 28, image.bitCount);
    for (size_t i = 30; i < kBmpHeadersBytes; ++i) out[i] = 0;
}

// The runs only point at the headers buffer and the image's memory, so both must outlive the runs'
// use.
void BmpRuns(const BmpImage &image, uint8_t headers[kBmpHeadersBytes], ByteRun runs[kBmpRuns]) {
    FillBmpHeaders(image, headers);
    runs[0] = ByteRun{headers, kBmpHeadersBytes};
    runs[1] = ByteRun{image.palette, 256 * 4};
    runs[2] = ByteRun{image.rows, image.rowBytes};
}

bool WriteBmpFile(const BmpImage &image, const char *path) {
    uint8_t headers[kBmpHeadersBytes];
    ByteRun runs[kBmpRuns];
    BmpRuns(image, headers, runs);
    return SaveFile(path, runs, kBmpRuns);
}

}  // namespace peldrin
