// The hard factor texts read by this build's ParseFactor: each must give
// the exact double (or the refusal) that the native tests expect, whatever
// the C runtime's own strtod would make of it.
#include <cstdio>

#include "factor_cases.h"

int main() {
    int faults = 0;
    const auto &cases = script::factor_cases::Cases();
    for (const script::factor_cases::Case &c : cases) {
        const std::string mismatch = script::factor_cases::Mismatch(c);
        if (mismatch.empty()) continue;
        std::printf("%s\n", mismatch.c_str());
        ++faults;
    }
    std::printf("%d of %d factor texts read wrong\n", faults, static_cast<int>(cases.size()));
    return faults == 0 ? 0 : 1;
}
