#include "values.h"

#include <cmath>
#include <system_error>

#include <fast_float/fast_float.h>

namespace script {

namespace {

constexpr const char *kNotNumber = "is not a number";
constexpr const char *kOutOfRange = "is out of range (32 bits)";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits to a magnitude, saturating above 2^32 so that range checks stay
// simple. Returns false when the word is not all digits of the base.
bool ReadMagnitude(std::string_view digits, unsigned base, uint64_t *out) {
    if (digits.empty()) return false;
    uint64_t value = 0;
    for (char c : digits) {
        const int d = base == 16 ? HexValue(c) : (IsDigit(c) ? c - '0' : -1);
        if (d < 0) return false;
        value = value * base + static_cast<unsigned>(d);
        if (value > 0x1FFFFFFFFull) value = 0x1FFFFFFFFull;
    }
    *out = value;
    return true;
}

struct Literal {
    bool negative = false;
    bool hex = false;
    uint64_t magnitude = 0;
};

const char *ReadLiteral(std::string_view word, Literal *out) {
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
        out->negative = word[0] == '-';
        word.remove_prefix(1);
    }
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        out->hex = true;
        word.remove_prefix(2);
    }
    return ReadMagnitude(word, out->hex ? 16 : 10, &out->magnitude) ? nullptr : kNotNumber;
}

}  // namespace

const char *ParseInt(std::string_view word, int32_t *out) {
    Literal literal;
    if (const char *why = ReadLiteral(word, &literal)) return why;
    const uint64_t limit = literal.negative ? 0x80000000ull : (literal.hex ? 0xFFFFFFFFull : 0x7FFFFFFFull);
    if (literal.magnitude > limit) return kOutOfRange;
    const auto bits = static_cast<uint32_t>(literal.magnitude);
    *out = static_cast<int32_t>(literal.negative ? 0u - bits : bits);
    return nullptr;
}

const char *ParseColour(std::string_view word, PeldrinColour *out) {
    if (!word.empty() && word[0] == '#') {
        uint64_t rgb = 0;
        if (word.size() != 7 || !ReadMagnitude(word.substr(1), 16, &rgb)) return "is not #RRGGBB";
        const auto value = static_cast<uint32_t>(rgb);
        // #RRGGBB puts red first; a COLORREF keeps red in the low byte.
        *out = ((value >> 16) & 0xFFu) | (value & 0xFF00u) | ((value & 0xFFu) << 16);
        return nullptr;
    }
    Literal literal;
    if (ReadLiteral(word, &literal) != nullptr) return "is not #RRGGBB or a number";
    if (literal.negative || literal.magnitude > 0xFFFFFFFFull) return kOutOfRange;
    *out = static_cast<uint32_t>(literal.magnitude);
    return nullptr;
}

const char *ParseVertex(std::string_view word, Vertex *out) {
    const size_t comma = word.find(',');
    if (comma == std::string_view::npos || word.find(',', comma + 1) != std::string_view::npos)
        return "is not x,y";
    int32_t x = 0;
    int32_t y = 0;
    const char *whyX = ParseInt(word.substr(0, comma), &x);
    const char *whyY = ParseInt(word.substr(comma + 1), &y);
    if (whyX == kNotNumber || whyY == kNotNumber) return "is not x,y";
    if (whyX != nullptr || whyY != nullptr) return kOutOfRange;
    out->x = x;
    out->y = y;
    return nullptr;
}

const char *ParseFactor(std::string_view word, double *out) {
    // Only plain decimals: the reader alone would also take "inf" and "nan".
    size_t i = 0;
    const size_t n = word.size();
    if (i < n && (word[i] == '-' || word[i] == '+')) ++i;
    size_t digits = 0;
    while (i < n && IsDigit(word[i])) ++i, ++digits;
    if (i < n && word[i] == '.') {
        ++i;
        while (i < n && IsDigit(word[i])) ++i, ++digits;
    }
    if (digits == 0) return "is not a decimal number";
    if (i < n && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < n && (word[i] == '-' || word[i] == '+')) ++i;
        size_t exponent = 0;
        while (i < n && IsDigit(word[i])) ++i, ++exponent;
        if (exponent == 0) return "is not a decimal number";
    }
    if (i != n) return "is not a decimal number";
    // Correctly rounded, and the same code on every build: C runtimes'
    // strtod disagree on long decimals. It takes no '+'.
    const bool plus = word[0] == '+';
    const char *first = word.data() + (plus ? 1 : 0);
    const char *last = word.data() + n;
    double value = 0;
    const fast_float::from_chars_result read = fast_float::from_chars(first, last, value);
    if (read.ptr != last || (read.ec != std::errc() && read.ec != std::errc::result_out_of_range))
        return "is not a decimal number";
    // Too large reads as infinity and is refused; too small reads as zero
    // (or the nearest subnormal) and is taken.
    if (!std::isfinite(value)) return "is out of range";
    *out = value;
    return nullptr;
}

}  // namespace script
