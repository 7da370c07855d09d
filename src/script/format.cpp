#include "format.h"

#include <cstdio>

namespace script {

std::string FormatColour(PeldrinColour colour) {
    char text[16];
    if ((colour & 0xFF000000u) != 0) {
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour));
    } else {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colour & 0xFFu),
                      static_cast<unsigned>((colour >> 8) & 0xFFu),
                      static_cast<unsigned>((colour >> 16) & 0xFFu));
    }
    return text;
}

std::string FormatVertices(const Vertex *vertices, int32_t count) {
    std::string out;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) out += ' ';
        out += std::to_string(vertices[i].x) + ',' + std::to_string(vertices[i].y);
    }
    return out;
}

std::string FormatDescriptor(const DibDescriptor &dib) {
    return "width " + std::to_string(dib.width) + " height " + std::to_string(dib.height) +
           " stride " + std::to_string(dib.stride) + " bitCount " + std::to_string(dib.bitCount) +
           " bytesPerPixel " + std::to_string(dib.bytesPerPixel);
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
            out += hex;
        }
    }
    return out;
}

namespace {

std::string QuoteShort(std::string_view text, size_t most) {
    if (text.size() <= most) return "'" + Printable(text) + "'";
    return "'" + Printable(text.substr(0, most)) + "...' (" + std::to_string(text.size()) +
           " bytes)";
}

}  // namespace

// Enough to recognise a word by; a whole 100 MB token would be a 100 MB
// message.
std::string QuoteWord(std::string_view word) { return QuoteShort(word, 40); }

std::string QuotePath(std::string_view path) { return QuoteShort(path, 400); }

}  // namespace script
