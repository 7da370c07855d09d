// Reading argument words: integers, colours, vertices and factors.
//
// Each parser returns null on success, or the reason the word was refused
// as a short phrase that completes "<argument> '<word>' ...", for example
// "is out of range".
#pragma once

#include <cstdint>
#include <string_view>

#include "peldrin.h"

namespace script {

// A signed 32-bit integer: an optional sign, then decimal digits or 0x and
// hex digits. Decimal values must lie in [-2^31, 2^31 - 1]; hex values give
// a 32-bit pattern, so 0xFFFFFFFF is -1 and -0x80000000 the lowest value.
const char *ParseInt(std::string_view word, int32_t *out);
// #RRGGBB, or an integer COLORREF from 0 to 0xFFFFFFFF (red in the low byte).
const char *ParseColour(std::string_view word, PeldrinColour *out);
// x,y with two integers as ParseInt reads them.
const char *ParseVertex(std::string_view word, Vertex *out);
// A finite decimal number: digits with an optional fraction and exponent,
// rounded to the nearest double (ties to even) alike on every build. Values
// beyond the largest double are out of range; values too small for the
// smallest read as zero.
const char *ParseFactor(std::string_view word, double *out);

}  // namespace script
