#include "canvas/bmp_writer.h"

#include "canvas/bytes.h"

namespace peldrin {

void FillBmpHeaders(int32_t width, int32_t height, int16_t bitCount, uint8_t out[kBmpHeadersBytes]) {
    out[0] = 'B';
    out[1] = 'M';
    StoreLE32(out + 2, 0);  // the file size field stays 0
    StoreLE16(out + 6, 0);
    StoreLE16(out + 8, 0);
    StoreLE32(out + 10, kBmpPixelOffset);
    StoreLE32(out + 14, 40);
    StoreLE32(out + 18, static_cast<uint32_t>(width));
    StoreLE32(out + 22, static_cast<uint32_t>(height));
    StoreLE16(out + 26, 1);
    StoreLE16(out + 28, static_cast<uint16_t>(bitCount));
    for (size_t i = 30; i < kBmpHeadersBytes; ++i) out[i] = 0;
}

void FillBmpHeaders(const Canvas &canvas, uint8_t out[kBmpHeadersBytes]) {
    FillBmpHeaders(canvas.dib.width, canvas.dib.height, canvas.dib.bitCount, out);
}

void BmpRuns(const Canvas &canvas, uint8_t headers[kBmpHeadersBytes], ByteRun runs[kBmpRuns]) {
    FillBmpHeaders(canvas, headers);
    runs[0] = ByteRun{headers, kBmpHeadersBytes};
    runs[1] = ByteRun{Palette(canvas), kPaletteEntries * 4};
    // The pixels come from the image itself, whichever layer drawing goes
    // to; its rows lie one after the other in the block, row 0 first.
    runs[2] = ByteRun{canvas.dib.bits, LayerBytes(canvas)};
}

bool WriteBmpFile(const Canvas &canvas, const char *path) {
    uint8_t headers[kBmpHeadersBytes];
    ByteRun runs[kBmpRuns];
    BmpRuns(canvas, headers, runs);
    return SaveFile(path, runs, kBmpRuns);
}

}  // namespace peldrin
