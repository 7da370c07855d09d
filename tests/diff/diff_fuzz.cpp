// libFuzzer's entry for the differential test: the input's bytes choose
// the calls, which run on the fast and the plain build side by side. The
// two libraries' paths are PELDRIN_DIFF_FAST and PELDRIN_DIFF_PLAIN in the
// environment, or the build's own.
#include <cstdlib>
#include <string>

#include "report.h"

namespace {

diff::Library &Load(diff::Library &library, const char *variable, const char *builtIn) {
    if (library.module == nullptr) {
        const char *path = std::getenv(variable);
        std::string error;
        if (!diff::OpenLibrary(path != nullptr && *path != 0 ? path : builtIn, library, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
    }
    return library;
}

diff::Library fastBuild, plainBuild;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    diff::Library &fast = Load(fastBuild, "PELDRIN_DIFF_FAST", PELDRIN_DIFF_FAST_PATH);
    diff::Library &plain = Load(plainBuild, "PELDRIN_DIFF_PLAIN", PELDRIN_DIFF_PLAIN_PATH);
    diff::Choices choices(data, size);
    std::vector<diff::Call> calls;
    if (diff::Generate(fast, plain, choices, 48, calls).call >= 0) {
        diff::ReportDifference(fast, plain, calls);
        std::abort();
    }
    return 0;
}
