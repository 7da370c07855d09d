// Writing a canvas's image as an indexed PNG: colour type 3, bit depth 8,
// a PLTE of the palette entries from 0 up to the highest index the image
// holds, the rows top first, each with filter type 0, deflated by zlib.
//
// The chunks are written here; zlib gives the deflate stream and the
// CRC-32. Its output depends only on the bytes and the settings, so every
// build that links the same zlib writes the same file.
#pragma once

#include <vector>

#include "peldrin.h"

namespace draw {

// Appends the PNG file of the image that `dib` describes to `out`, which
// is then written whole, to a file or a stream. Returns false when zlib
// cannot get memory.
bool EncodePng(const DibDescriptor &dib, std::vector<unsigned char> &out);

}  // namespace draw
