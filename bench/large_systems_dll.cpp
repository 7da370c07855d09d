// The 32-bit Windows build measures peldrin through PELDRIN.dll, and the
// store limit beside it.
#include "large_systems.h"

namespace peldrin::bench {

const System *const kBuiltSystems[kSystemCount] = {&kPeldrin, nullptr, nullptr, nullptr, &kLimit};

}  // namespace peldrin::bench
