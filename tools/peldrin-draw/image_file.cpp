#include "image_file.h"

#include <cstdint>
#include <vector>

#include "bmp_file.h"
#include "file_save.h"
#include "format.h"
#include "png_writer.h"

namespace draw {

namespace {

// The BMP file BF writes, from the parts of the block the descriptor shows:
// the palette behind the 40-byte header, the rows bottom first.
peldrin::BmpImage BmpOf(const DibDescriptor &dib) {
    return peldrin::BmpImage{dib.width,
                             dib.height,
                             static_cast<uint16_t>(dib.bitCount),
                             static_cast<const uint8_t *>(dib.header) + 40,
                             dib.bits,
                             static_cast<size_t>(dib.stride) * static_cast<size_t>(dib.height)};
}

bool WriteRuns(std::FILE *file, const peldrin::ByteRun *runs, int count) {
    for (int i = 0; i < count; ++i)
        if (std::fwrite(runs[i].data, 1, runs[i].size, file) != runs[i].size) return false;
    return true;
}

}  // namespace

bool SaveImage(PeldrinHandle canvas, const std::string &path, ImageFormat format,
               std::string *failure) {
    if (format == ImageFormat::kBmp) {
        const bool ok = BF(canvas, path.c_str()) != 0;
        if (!ok) *failure = "BF could not write " + script::QuotePath(path);
        return ok;
    }
    // The PNG is made in memory first, so that a file is only ever
    // replaced by a whole one.
    std::vector<unsigned char> png;
    bool ok = EncodePng(*AC(canvas), png);
    const peldrin::ByteRun whole{png.data(), png.size()};
    ok = ok && peldrin::SaveFile(path.c_str(), &whole, 1);
    if (!ok) *failure = "could not write " + script::QuotePath(path);
    return ok;
}

bool WriteImage(PeldrinHandle canvas, ImageFormat format, std::FILE *file) {
    const DibDescriptor &dib = *AC(canvas);
    bool ok = false;
    if (format == ImageFormat::kPng) {
        std::vector<unsigned char> png;
        ok = EncodePng(dib, png);
        const peldrin::ByteRun whole{png.data(), png.size()};
        ok = ok && WriteRuns(file, &whole, 1);
    } else {
        uint8_t headers[peldrin::kBmpHeadersBytes];
        peldrin::ByteRun runs[peldrin::kBmpRuns];
        peldrin::BmpRuns(BmpOf(dib), headers, runs);
        ok = WriteRuns(file, runs, peldrin::kBmpRuns);
    }
    return std::fflush(file) == 0 && ok;
}

}  // namespace draw
