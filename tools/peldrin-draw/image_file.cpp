#include "image_file.h"

#include <cstdint>

#include "format.h"
#include "png_writer.h"
#include "replace_file.h"

namespace draw {

namespace {

void PutLE32(unsigned char *out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The BMP file as BF writes it: a 14-byte file header whose size field is
// 0, a 40-byte information header holding only the size, the planes and
// the bit count, then the palette and the rows bottom first.
bool WriteBmp(const DibDescriptor &dib, std::FILE *file) {
    constexpr uint32_t kPixelOffset = 14 + 40 + 1024;
    unsigned char headers[54] = {'B', 'M'};
    PutLE32(headers + 10, kPixelOffset);
    PutLE32(headers + 14, 40);
    PutLE32(headers + 18, static_cast<uint32_t>(dib.width));
    PutLE32(headers + 22, static_cast<uint32_t>(dib.height));
    headers[26] = 1;  // planes
    headers[28] = static_cast<unsigned char>(dib.bitCount);
    const auto *palette = static_cast<const unsigned char *>(dib.header) + 40;
    if (std::fwrite(headers, 1, sizeof headers, file) != sizeof headers ||
        std::fwrite(palette, 1, 1024, file) != 1024)
        return false;
    for (int32_t y = 0; y < dib.height; ++y) {
        const unsigned char *row = dib.bits + static_cast<size_t>(y) * dib.stride;
        if (std::fwrite(row, 1, dib.stride, file) != dib.stride) return false;
    }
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
    const bool ok = ReplaceWhole(path, [&](std::FILE *file) { return WriteImage(canvas, format, file); });
    if (!ok) *failure = "could not write " + script::QuotePath(path);
    return ok;
}

bool WriteImage(PeldrinHandle canvas, ImageFormat format, std::FILE *file) {
    const DibDescriptor &dib = *AC(canvas);
    const bool ok = format == ImageFormat::kPng ? WritePng(dib, file) : WriteBmp(dib, file);
    return std::fflush(file) == 0 && ok;
}

}  // namespace draw
