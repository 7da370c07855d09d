// The 32-bit Windows build measures peldrin alone, through PELDRIN.dll.
#include "large_systems.h"

namespace peldrin::bench {

const System *const kBuiltSystems[kSystemCount] = {&kPeldrin, nullptr, nullptr, nullptr, nullptr};

}  // namespace peldrin::bench
