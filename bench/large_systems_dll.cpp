// The 32-bit Windows build measures peldrin through PELDRIN.dll, and the
// limit of the BMP writes.
#include "large_systems.h"

namespace peldrin::bench {

const System *const kBuiltSystems[kSystemCount] = {&kPeldrin, nullptr, nullptr, nullptr, &kLimitDll};

}  // namespace peldrin::bench
