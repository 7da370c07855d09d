// Writing a canvas's image to a file or to standard output, in the format
// the file's extension names.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "peldrin.h"

namespace draw {

enum class ImageFormat { kUnknown, kBmp, kPng };

// By the extension, in any case: ".bmp" or ".png".
ImageFormat ImageFormatOf(std::string_view path);
// "bmp" or "png"; kUnknown for any other word.
ImageFormat ImageFormatNamed(std::string_view word);

// Writes the image to `path`: a BMP through the library's BF, a PNG by the
// tool, whole or not at all (replace_file.h). Returns false, with `failure`
// set, when the file cannot be written; a file that was there is then left
// as it was.
bool SaveImage(PeldrinHandle canvas, const std::string &path, ImageFormat format,
               std::string *failure);

// Writes the image to `file` (standard output): a BMP holds the same bytes
// as BF writes into a file.
bool WriteImage(PeldrinHandle canvas, ImageFormat format, std::FILE *file);

}  // namespace draw
