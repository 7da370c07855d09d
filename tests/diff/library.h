// One build of the library loaded at run time, its exports as pointers, so
// that a program can hold two builds side by side.
#pragma once

#include <string>

#include "peldrin.h"

namespace diff {

struct Library {
    void *module = nullptr;
#define PELDRIN_DIFF_EXPORT(name) decltype(&::name) name = nullptr;
#include "exports.inc"
#undef PELDRIN_DIFF_EXPORT
};

// Loads the library at `path` and every export; false, with `error` set,
// when the file or an export is missing.
bool OpenLibrary(const std::string &path, Library &library, std::string &error);

}  // namespace diff
