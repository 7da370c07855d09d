#include "image_format.h"

#include <cctype>
#include <cstddef>

namespace script {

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
    if (EndsWithNoCase(path, ".png")) return ImageFormat::kPng;
    return ImageFormat::kUnknown;
}

ImageFormat ImageFormatNamed(std::string_view word) {
    if (word == "bmp") return ImageFormat::kBmp;
    if (word == "png") return ImageFormat::kPng;
    return ImageFormat::kUnknown;
}

}  // namespace script
