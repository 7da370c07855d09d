// Running the built peldrin-draw from a test: its exit status, both
// streams and the files it leaves, in a work folder of the test's own.
#pragma once

#include <filesystem>
#include <string>

namespace draw::cli {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

fs::path WorkDir();
// A file name unique to the running test, so that tests can run in parallel.
fs::path WorkFile(const std::string &suffix);
std::string ReadFile(const fs::path &path);
void WriteFile(const fs::path &path, const std::string &text);
std::string Quote(const fs::path &path);

// Runs the tool with `args`, standard input read from `in` and standard
// output sent to `out` (paths as the shell takes them).
Result RunRedirected(const std::string &args, const std::string &in, const std::string &out);
// Runs the tool with `args`, with `input` on its standard input.
Result RunTool(const std::string &args, const std::string &input = "");
// Writes `script` to this test's script file and runs the tool on it.
Result RunScript(const std::string &script, const std::string &options = "");
// The name the tool gives that script in its messages.
std::string ScriptLabel();
fs::path ScriptsDir();

}  // namespace draw::cli
