/*
 * Gives this build a system for every column of the report.
 */
#include "large_peers.h"

namespace peldrin::bench {

const System *const kBuiltSystems[kSystemCount] = {&kPeldrin, &kLibgd, &kCairo, &kAgg, &kLimit};

}  // namespace peldrin::bench
