#include "canvas/bmp_writer.h"

namespace peldrin {

BmpImage BmpImageOf(const Canvas &canvas) {
    static_assert(kPaletteEntries == 256, "a BMP file holds all 256 entries");
    return BmpImage{canvas.dib.width, canvas.dib.height, static_cast<uint16_t>(canvas.dib.bitCount),
                    Palette(canvas), canvas.dib.bits, LayerBytes(canvas)};
}

bool WriteBmpFile(const Canvas &canvas, const char *path) { return WriteBmpFile(BmpImageOf(canvas), path); }

}  // namespace peldrin
