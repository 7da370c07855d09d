/*
 * Opens one build of the library with the platform's loader, then looks up each name that
 * exports.inc lists and stores its address in the Library member of that name. The first failure
 * ends the work and leaves its message in error.
 */
#include "library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace diff {

namespace {

#if defined(_WIN32)
void *Open(const std::string &path) {
    // The full path, so that two files of one name load as two modules.
    return reinterpret_cast<void *>(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}
void *Find(void *module, const char *name) {
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(module), name));
}
std::string LastError() { return "error " + std::to_string(GetLastError()); }
#else
// Local symbols: the two builds export the same names.
void *Open(const std::string &path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void *Find(void *module, const char *name) { return dlsym(module, name); }
std::string LastError() {
    // dlerror returns null when no error is pending, and a std::string may not be built from a
    // null pointer.
    const char *e = dlerror();
    return e != nullptr ? e : "unknown error";
}
#endif

template <typename Pointer>
bool Bind(void *module, const char *name, Pointer &to, std::string &error) {
    void *address = Find(module, name);
    if (address == nullptr) {
        error = std::string("no export ") + name;
        return false;
    }
    // The untyped address takes the member's own pointer type, which the header derives from the
    // export's declaration.
    to = reinterpret_cast<Pointer>(address);
    return true;
}

}  // namespace

bool OpenLibrary(const std::string &path, Library &library, std::string &error) {
    library.module = Open(path);
    if (library.module == nullptr) {
        error = "cannot load " + path + ": " + LastError();
        return false;
    }
// The return inside the macro leaves OpenLibrary itself, at the first name not found.
#define PELDRIN_DIFF_EXPORT(name) \
    if (!Bind(library.module, #name, library.name, error)) return false;
#include "exports.inc"
#undef PELDRIN_DIFF_EXPORT
    return true;
}

}  // namespace diff
