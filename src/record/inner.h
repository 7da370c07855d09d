// The library's own entry points, which the recording build compiles
// under the names peldrin_inner_AA ... so that its recording entry points
// can take the exported names and call through to them.
#pragma once

#include "peldrin.h"

#define PELDRIN_EXPORT(name, ordinal) extern "C" decltype(::name) peldrin_inner_##name;
#include "peldrin_export_list.h"
#undef PELDRIN_EXPORT
