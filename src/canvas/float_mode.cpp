// The drawing rules truncate doubles computed step by step, so every build
// must evaluate doubles in double precision: on 32-bit x86 that means SSE2
// arithmetic, not the x87 unit's extended precision (the build adds
// -msse2 -mfpmath=sse there). A build that loses those flags stops here
// instead of drawing different pixels.
#include <cfloat>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "doubles must be evaluated in double precision (FLT_EVAL_METHOD 0)"
#endif

#if defined(__i386__) && !(defined(__SSE2__) && defined(__SSE2_MATH__))
#error "32-bit x86 builds need -msse2 -mfpmath=sse"
#endif
