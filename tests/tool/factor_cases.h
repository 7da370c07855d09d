// Decimal texts that only a correctly rounded reader gets right, with the
// double each must give: midpoints between two doubles and a digit past
// them on either side, 17 to 800 significant digits, leading zeros,
// subnormals and the ends of the range. The native tests and a program of
// each Windows build check ParseFactor against the same table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace script::factor_cases {

struct Case {
    std::string text;
    uint64_t bits;    // the double expected, as its bit pattern
    const char *why;  // when not null, the refusal expected instead
};

const std::vector<Case> &Cases();

// Empty when ParseFactor reads the case as expected, else what it did.
std::string Mismatch(const Case &c);

}  // namespace script::factor_cases
