// Writing a canvas's image as an indexed PNG: colour type 3, bit depth 8,
// a PLTE of the palette entries from 0 up to the highest index the image
// holds, the rows top first, each with filter type 0, deflated by zlib.
//
// The chunks are written here; zlib gives the deflate stream and the
// CRC-32. Its output depends only on the bytes and the settings, so every
// build that links the same zlib writes the same file.
#pragma once

#include <cstdio>

#include "peldrin.h"

namespace draw {

// Writes the image that `dib` describes to `file`. Returns false when a
// write fails or zlib cannot get memory.
bool WritePng(const DibDescriptor &dib, std::FILE *file);

}  // namespace draw
