// The image formats a script can save, told by a file's extension.
#pragma once

#include <string_view>

namespace script {

enum class ImageFormat { kUnknown, kBmp, kPng };

// By the extension, in any case: ".bmp" or ".png".
ImageFormat ImageFormatOf(std::string_view path);
// "bmp" or "png"; kUnknown for any other word.
ImageFormat ImageFormatNamed(std::string_view word);

}  // namespace script
