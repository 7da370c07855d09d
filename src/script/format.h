// How query results are written: in the script's own notation, so that a
// printed value can be pasted back into a script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "peldrin.h"

namespace script {

// "#RRGGBB" for a COLORREF (red in the low byte); a value with bits above
// the low 24 set is written as 0x hex instead.
std::string FormatColour(PeldrinColour colour);
// "x,y x,y ..."
std::string FormatVertices(const Vertex *vertices, int32_t count);
// "width 320 height 240 stride 320 bitCount 8 bytesPerPixel 1"
std::string FormatDescriptor(const DibDescriptor &dib);

// A script's word as messages quote it: in single quotes, bytes that are
// not printable ASCII written as \xHH, and a word longer than a few dozen
// bytes cut short with its length said: 'abc...' (1048576 bytes).
std::string QuoteWord(std::string_view word);
// A path as messages quote it: escaped as QuoteWord does, but cut short
// only past a few hundred bytes, since a user needs the whole of a usual path.
std::string QuotePath(std::string_view path);
// The text with every byte that is not printable ASCII written as \xHH:
// a script name before ":LINE" in messages, say.
std::string Printable(std::string_view text);

}  // namespace script
