// The differential test without libFuzzer: N sequences from a seed, each
// run on the fast and the plain build side by side, compared after every
// call. The first difference is shrunk and printed as a peldrin-draw
// script, and the exit status is 1.
//
//   peldrin_diff FAST PLAIN [--sequences N] [--seed S] [--calls M] [--script FILE]
//
// --script writes every sequence, each ended by its checksum, into one
// peldrin-draw script, which the other builds' tools must replay alike.
#include <cstdlib>
#include <cstring>
#include <string>

#include "report.h"

namespace {

bool Number(const char *text, unsigned long long &value) {
    char *end = nullptr;
    value = std::strtoull(text, &end, 10);
    return end != text && *end == 0;
}

}  // namespace

int main(int argc, char **argv) {
    unsigned long long sequences = 1000, seed = 1, calls = 48;
    const char *scriptPath = nullptr;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FAST PLAIN [--sequences N] [--seed S] [--calls M] [--script FILE]\n",
                     argv[0]);
        return 2;
    }
    for (int i = 3; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            scriptPath = argv[i + 1];
            continue;
        }
        unsigned long long *to = std::strcmp(argv[i], "--sequences") == 0 ? &sequences
                                 : std::strcmp(argv[i], "--seed") == 0    ? &seed
                                 : std::strcmp(argv[i], "--calls") == 0   ? &calls
                                                                          : nullptr;
        if (to == nullptr || i + 1 >= argc || !Number(argv[i + 1], *to)) {
            std::fprintf(stderr, "%s: bad option %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    diff::Library fast, plain;
    std::string error;
    if (!diff::OpenLibrary(argv[1], fast, error) || !diff::OpenLibrary(argv[2], plain, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 2;
    }
    if (fast.AB == plain.AB) {
        std::fprintf(stderr, "%s: %s and %s load as one library\n", argv[0], argv[1], argv[2]);
        return 2;
    }
    std::string script;
    unsigned long long made = 0;
    for (unsigned long long s = 0; s < sequences; ++s) {
        diff::Choices choices(seed * 1000003ull + s);
        std::vector<diff::Call> sequence;
        const diff::Outcome outcome = diff::Generate(fast, plain, choices, static_cast<int>(calls), sequence);
        made += sequence.size();
        if (outcome.call >= 0) {
            std::fprintf(stderr, "sequence %llu of seed %llu:\n", s, seed);
            diff::ReportDifference(fast, plain, sequence);
            return 1;
        }
        if (scriptPath != nullptr) script += diff::Script(diff::Ended(sequence));
    }
    if (scriptPath != nullptr) {
        std::FILE *out = std::fopen(scriptPath, "wb");
        const bool written = out != nullptr && std::fwrite(script.data(), 1, script.size(), out) == script.size();
        if (out == nullptr || std::fclose(out) != 0 || !written) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], scriptPath);
            return 2;
        }
    }
    std::printf("%llu sequences, %llu calls: the fast and the plain build agree\n", sequences, made);
    return 0;
}
