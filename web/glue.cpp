// What JavaScript needs beyond the exports of peldrin.h and peldrin_script.h:
// a BMP file made from a copy of a canvas's DIB block by the library's own
// header writer, so the web build has the same single BMP encoder as BF,
// and a live canvas's digest by the engine's own checksum.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "canvas/canvas.h"
#include "file/bmp_file.h"
#include "digest.h"
#include "peldrin.h"

extern "C" {

// The BMP file of a DIB block (40-byte header, palette, pixels, `size`
// bytes in all): the 54 bytes of headers, then the block after its own
// header. `size` + 14 bytes from malloc, for the caller to free; null when
// the block is too short or memory cannot be had.
__attribute__((used, visibility("default"))) unsigned char *peldrin_web_bmp(int32_t width, int32_t height,
                                                                               int32_t bitCount,
                                                                               const unsigned char *dib,
                                                                               size_t size) {
    if (dib == nullptr || size < static_cast<size_t>(peldrin::kHeaderBytes)) return nullptr;
    const size_t body = size - static_cast<size_t>(peldrin::kHeaderBytes);
    if (body < static_cast<size_t>(peldrin::kPaletteEntries) * 4) return nullptr;
    auto *out = static_cast<unsigned char *>(std::malloc(peldrin::kBmpHeadersBytes + body));
    if (out == nullptr) return nullptr;
    const uint8_t *palette = dib + peldrin::kHeaderBytes;
    const peldrin::BmpImage image{width, height, static_cast<uint16_t>(bitCount), palette,
                                  palette + peldrin::kPaletteEntries * 4,
                                  body - static_cast<size_t>(peldrin::kPaletteEntries) * 4};
    peldrin::FillBmpHeaders(image, out);
    std::memcpy(out + peldrin::kBmpHeadersBytes, dib + peldrin::kHeaderBytes, body);
    return out;
}

// peldrin-draw's --digest of the canvas as it stands: 16 hex digits, valid
// until the next call; "" when it has no rasters (after AY).
__attribute__((used, visibility("default"))) const char *peldrin_web_digest(PeldrinHandle canvas) {
    static std::string digest;
    const DibDescriptor *d = AC(canvas);
    digest = d != nullptr && d->block != nullptr ? script::Hex64(script::DibDigest(*d)) : std::string();
    return digest.c_str();
}

}
