// BMP export of a canvas: the image layer and the palette, handed to the
// one BMP encoder (file/bmp_file.h).
#pragma once

#include "canvas/canvas.h"
#include "file/bmp_file.h"

namespace peldrin {

// The file's parts in the canvas's block. The pixels come from the image
// itself, whichever layer drawing goes to.
BmpImage BmpImageOf(const Canvas &canvas);
// Saves the image to `path`, whole or not at all.
bool WriteBmpFile(const Canvas &canvas, const char *path);

}  // namespace peldrin
