#include "canvas/bmp_writer.h"

#include <sys/stat.h>

#include <cstdio>

#include "canvas/bytes.h"

namespace peldrin {

void FillBmpHeaders(const Canvas &canvas, uint8_t out[kBmpHeadersBytes]) {
    out[0] = 'B';
    out[1] = 'M';
    StoreLE32(out + 2, 0);  // the file size field stays 0
    StoreLE16(out + 6, 0);
    StoreLE16(out + 8, 0);
    StoreLE32(out + 10, kBmpPixelOffset);
    StoreLE32(out + 14, 40);
    StoreLE32(out + 18, static_cast<uint32_t>(canvas.dib.width));
    StoreLE32(out + 22, static_cast<uint32_t>(canvas.dib.height));
    StoreLE16(out + 26, 1);
    StoreLE16(out + 28, static_cast<uint16_t>(canvas.dib.bitCount));
    for (size_t i = 30; i < kBmpHeadersBytes; ++i) out[i] = 0;
}

bool WriteBmp(const Canvas &canvas, BmpSink sink) {
    uint8_t headers[kBmpHeadersBytes];
    FillBmpHeaders(canvas, headers);
    if (!sink.write(sink.context, headers, sizeof headers)) return false;
    if (!sink.write(sink.context, Palette(canvas), kPaletteEntries * 4)) return false;
    // The pixels come from the image itself, whichever layer drawing goes to.
    const uint8_t *row = canvas.dib.bits;
    for (int32_t y = 0; y < canvas.dib.height; ++y, row += canvas.dib.stride) {
        if (!sink.write(sink.context, row, canvas.dib.stride)) return false;
    }
    return true;
}

namespace {

bool WriteToFile(void *context, const void *bytes, size_t count) {
    return std::fwrite(bytes, 1, count, static_cast<std::FILE *>(context)) == count;
}

bool IsRegularFile(std::FILE *file) {
    struct stat info;
    return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool WriteBmpFile(const Canvas &canvas, const char *path) {
    std::FILE *file = std::fopen(path, "w+b");
    if (file == nullptr) return false;
    const bool regular = IsRegularFile(file);
    bool ok = WriteBmp(canvas, BmpSink{file, WriteToFile});
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    // A device or a pipe is never removed; only a file we truncated and
    // could not complete.
    if (!ok && regular) std::remove(path);
    return ok;
}

}  // namespace peldrin
