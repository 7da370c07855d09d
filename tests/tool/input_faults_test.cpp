// Input and output that peldrin-draw cannot use: unreadable scripts, a
// standard output that loses what is written, scripts too large for the
// memory there is. Each must end in a one-line message and its exit
// status, never an abort.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include "cli_support.h"
#if defined(__linux__)
#include "../support/own_device.h"
#endif

namespace draw {
namespace {

using namespace cli;

// Exactly one line on standard error, naming the tool.
void ExpectOneLine(const Result &r, const std::string &what) {
    EXPECT_EQ(r.err.rfind("peldrin-draw: ", 0), 0u) << what << ": " << r.err;
    ASSERT_FALSE(r.err.empty()) << what;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;
}

TEST(InputFaults, UnreadableScriptsExitWith2AndOneLine) {
    const fs::path dir = WorkFile(".pd");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> scripts = {Quote(WorkDir()), Quote(dir), Quote(WorkDir() / "missing.pd")};
#if defined(__linux__)
    scripts.push_back("/proc/self/mem");
#endif
    for (const std::string &script : scripts) {
        const Result r = RunTool(script + " --digest");
        EXPECT_EQ(r.status, 2) << script;
        ExpectOneLine(r, script);
        EXPECT_NE(r.err.find("cannot read '"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
#if !defined(_WIN32)
    // The script's name starts every message, so its raw bytes are escaped.
    const Result odd = RunTool(Quote(WorkDir() / "missing\x1B[2J.pd"));
    EXPECT_EQ(odd.status, 2);
    EXPECT_NE(odd.err.find("missing\\x1B[2J.pd': "), std::string::npos) << odd.err;
#endif
    // Standard input that is a folder is not an empty script.
    const Result fromDir = RunRedirected("-", Quote(dir), Quote(WorkFile(".stdout")));
    EXPECT_EQ(fromDir.status, 2);
    ExpectOneLine(fromDir, "- < folder");
    EXPECT_NE(fromDir.err.find("cannot read '<stdin>'"), std::string::npos) << fromDir.err;
}

#if defined(__linux__)
// Standard output on a full device of the test's own: what the run printed
// cannot be flushed, and the message says it was standard output.
TEST(InputFaults, LostStandardOutputExitsWith1) {
    const fs::path full = WorkFile(".full");
    if (!peldrin_test::MakeDevice(full.string(), peldrin_test::Device::kFull))
        GTEST_SKIP() << peldrin_test::kNoOwnDevice;
    const fs::path script = WorkFile(".pd");
    WriteFile(script, "AB 5 5\nAH\nAA\nAD 10\n");
    const fs::path quiet = WorkFile(".quiet.pd");
    WriteFile(quiet, "AB 5 5\nAH\n");
    const fs::path empty = WorkFile(".empty");
    WriteFile(empty, "");
    const std::string printed = "peldrin-draw: could not write standard output\n";
    const std::string image = "peldrin-draw: could not write the image to standard output\n";
    const struct {
        std::string args;
        const std::string &message;
    } cases[] = {
        {Quote(script) + " --digest", printed},
        {Quote(script), printed},
        {"--help", printed},
        {"--version", printed},
        {Quote(quiet) + " -o -", image},
        {Quote(quiet) + " -o - --format png", image},
    };
    for (const auto &c : cases) {
        const Result r = RunRedirected(c.args, Quote(empty), Quote(full));
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
    }
    EXPECT_TRUE(peldrin_test::IsDevice(full.string(), peldrin_test::Device::kFull));
    fs::remove(full);
}
#endif

#if defined(__SANITIZE_ADDRESS__)
#define PELDRIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELDRIN_ASAN 1
#endif
#endif

#if !defined(_WIN32) && !defined(PELDRIN_ASAN)
// The sanitizers' shadow memory and quarantine would swamp what is measured.
TEST(InputFaults, MemoryStaysNearTheSizeOfTheScript) {
    std::string script = "AB 64 64\nAH\nAW 0 0 640 640\n";
    script.reserve(24u << 20);
    while (script.size() < (20u << 20)) script += "AU 1,2 3,4\nAI #102030\n";
    const Result r = RunScript(script, "--digest");
    ASSERT_EQ(r.status, 0) << r.err;
    struct rusage usage {};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    const long peakBytes = usage.ru_maxrss * 1024L;
    // The text once, and little else: holding every parsed call took 12
    // times the text.
    EXPECT_LT(peakBytes, static_cast<long>(3 * script.size())) << peakBytes / (1 << 20) << " MiB";
}

TEST(InputFaults, RunningOutOfMemoryExitsWith1AndAMessage) {
    std::string script = "AB 5 5\nAH\n";
    while (script.size() < (96u << 20)) script += "# " + std::string(1000, 'x') + "\n";
    const fs::path path = WorkFile(".pd");
    WriteFile(path, script);
    // 64 MiB of address space: enough to start, not to hold the script.
    const fs::path err = WorkFile(".stderr");
    const std::string command = "ulimit -v 65536; " + Quote(PELDRIN_DRAW_EXE) + " " + Quote(path) +
                                " > /dev/null 2> " + Quote(err);
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(ReadFile(err), "peldrin-draw: out of memory\n");
}
#endif

}  // namespace
}  // namespace draw
