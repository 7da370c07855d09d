// Whether the fast paths are built in.
//
// Every fast path is taken only where kFastPaths holds, beside the test of
// its own condition. The plain build (configured with PELDRIN_PLAIN=ON)
// compiles them all out, so that only the plain twins and the general
// loops remain: the reference the fast build is compared with, call by
// call. A constant, not a setting, so the hot loops carry no branch for it.
#pragma once

namespace peldrin {

#if defined(PELDRIN_PLAIN)
constexpr bool kFastPaths = false;
#else
constexpr bool kFastPaths = true;
#endif

}  // namespace peldrin
