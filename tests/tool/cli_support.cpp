/*
 * Runs the built tool as a child process by joining arguments and redirections into one shell
 * command, then reads both streams back from files. RunScript saves the script and goes through
 * RunTool, which saves the input and goes through RunRedirected. The file names derive from the
 * running test, so a second run in the same test overwrites the files of the first.
 */
#include "cli_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace draw::cli {

namespace {

// A name unique to the running test.
std::string Unique(const std::string &suffix) {
    const auto *info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name() + suffix;
}

// On POSIX std::system returns a wait status, from which the exit code must be extracted; a
// process ended by a signal gives -1.
int ExitStatus(int raw) {
#if defined(_WIN32)
    return raw;
#else
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
}

}  // namespace

fs::path WorkDir() {
    static const fs::path dir = [] {
        fs::path d(PELDRIN_DRAW_WORK_DIR);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

fs::path WorkFile(const std::string &suffix) { return WorkDir() / Unique(suffix); }

std::string ReadFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Quote(const fs::path &path) { return '"' + path.string() + '"'; }

Result RunRedirected(const std::string &args, const std::string &in, const std::string &out) {
    const fs::path outFile = WorkFile(".stdout");
    const fs::path err = WorkFile(".stderr");
    std::string command = Quote(PELDRIN_DRAW_EXE) + " " + args + " < " + in + " > " + out +
                          " 2> " + Quote(err);
#if defined(_WIN32)
    command = '"' + command + '"';  // cmd strips one pair of outer quotes
#endif
    Result r;
    r.status = ExitStatus(std::system(command.c_str()));
    // This reads the test's own .stdout file whatever `out` names. With output sent elsewhere, the
    // result holds what that file held before, or nothing if it does not exist.
    r.out = ReadFile(outFile);
    r.err = ReadFile(err);
    return r;
}

Result RunTool(const std::string &args, const std::string &input) {
    const fs::path in = WorkFile(".stdin");
    WriteFile(in, input);
    fs::remove(WorkFile(".stdout"));
    return RunRedirected(args, Quote(in), Quote(WorkFile(".stdout")));
}

Result RunScript(const std::string &script, const std::string &options) {
    const fs::path path = WorkFile(".pd");
    WriteFile(path, script);
    return RunTool(Quote(path) + (options.empty() ? "" : " " + options));
}

std::string ScriptLabel() { return WorkFile(".pd").string(); }

fs::path ScriptsDir() { return fs::path(PELDRIN_DRAW_SCRIPTS); }

}  // namespace draw::cli
