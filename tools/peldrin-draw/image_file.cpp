#include "image_file.h"

#include <cctype>

namespace draw {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != suffix[i]) return false;
    return true;
}

}  // namespace

ImageFormat ImageFormatOf(std::string_view path) {
    if (EndsWithNoCase(path, ".bmp")) return ImageFormat::kBmp;
    return ImageFormat::kUnknown;
}

}  // namespace draw
