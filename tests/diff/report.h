// What the differential programs print when the builds differ.
#pragma once

#include <cstdio>
#include <vector>

#include "sequence.h"

namespace diff {

// Shrinks the sequence and prints it as a script, with the difference.
inline void ReportDifference(Library &fast, Library &plain, const std::vector<Call> &calls) {
    const std::vector<Call> shortest = Shrink(fast, plain, calls);
    const Outcome outcome = Replay(fast, plain, shortest);
    std::fprintf(stderr, "the fast and the plain build differ after call %lld of this script: %s\n",
                 static_cast<long long>(outcome.call + 1), outcome.what.c_str());
    std::fprintf(stderr, "%s", Script(shortest).c_str());
}

}  // namespace diff
