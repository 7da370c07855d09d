// The Windows build is the partner, never the one that starts one.
#include <cstdio>

#include "large_partner.h"

namespace peldrin::bench {

struct Partner {};

Partner *StartPartner(const std::vector<std::string> &) {
    std::fprintf(stderr, "peldrin_bench_2048: this build cannot start a partner\n");
    return nullptr;
}

bool SendLine(Partner &, const std::string &) { return false; }
bool ReadLine(Partner &, std::string &, int) { return false; }
bool StopPartner(Partner *, bool) { return false; }

}  // namespace peldrin::bench
