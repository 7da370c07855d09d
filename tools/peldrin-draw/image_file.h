// The image formats the tool writes, chosen by the file's extension.
#pragma once

#include <string_view>

namespace draw {

enum class ImageFormat { kUnknown, kBmp };

// By the extension, in any case: ".bmp".
ImageFormat ImageFormatOf(std::string_view path);

}  // namespace draw
