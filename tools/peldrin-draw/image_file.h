// Writing a canvas's image to a file or to standard output, in the format
// the file's extension names.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "image_format.h"
#include "peldrin.h"

namespace draw {

using script::ImageFormat;
using script::ImageFormatNamed;
using script::ImageFormatOf;

// Writes the image to `path`: a BMP through the library's BF, a PNG by the
// tool through the library's own file writer, whole or not at all
// (src/file/file_save.h). Returns false, with `failure`
// set, when the file cannot be written; a file that was there is then left
// as it was.
bool SaveImage(PeldrinHandle canvas, const std::string &path, ImageFormat format,
               std::string *failure);

// Writes the image to `file` (standard output): a BMP holds the bytes BF
// writes into a file, from the same encoder.
bool WriteImage(PeldrinHandle canvas, ImageFormat format, std::FILE *file);

}  // namespace draw
