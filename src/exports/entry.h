// How an exported entry point is declared. On 32-bit x86 the hosts only
// promise a 4-byte-aligned stack, so every entry realigns it before
// compiled code can spill SSE registers.
#pragma once

#include "peldrin.h"

#if defined(__i386__)
#define PELDRIN_ENTRY extern "C" __attribute__((force_align_arg_pointer))
#else
#define PELDRIN_ENTRY extern "C"
#endif
