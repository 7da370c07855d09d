// Running a checked script against the library, one call at a time.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "command_table.h"
#include "image_file.h"
#include "plan.h"

namespace draw {

struct Outputs {
    std::string imagePath;  // -o; "-" for standard output; empty for none
    ImageFormat format = ImageFormat::kBmp;
    bool digest = false;  // --digest
    bool check = false;   // --check: compare the "= result" of every line
    bool printQueries = false;  // --print-queries
    std::string base;     // --base: the folder that the script's paths go under

    // Whether the last canvas's image is needed when the script is done.
    bool WantsImage() const { return digest || !imagePath.empty(); }
    // Whether query results go to standard output: always, but under
    // --check only with --print-queries, so that a replay that passes
    // says so in one line.
    bool PrintsQueries() const { return !check || printQueries; }
};

// Faults and warnings beyond this many are counted, not shown: enough to
// fix a script by, where a file that is no script would fault on every line.
constexpr size_t kMostShown = 20;

// How warnings found while running are reported.
enum class WarningMode { kShow, kQuiet, kStrict };

struct Runner {
    Plan plan;
    Outputs outputs;
    std::string label;  // the script's name in messages
    WarningMode warnings = WarningMode::kShow;
    std::ostream *out = nullptr;  // query results and the digest
    std::ostream *err = nullptr;

    Host host;
    // The live canvases by name; "" is a script's one unnamed canvas.
    std::map<std::string, PeldrinHandle> canvases;
    size_t calls = 0;
    size_t checksPassed = 0;  // the "= result"s that --check found right
    size_t warningsShown = 0;
    size_t warningsDropped = 0;
    int status = 0;
};

// Runs the next call, first writing the last canvas out (see Plan) when
// its turn has come. Returns false when the run has ended: a library
// failure (status 1, reported on err as "<label>:<line>: ..."), under
// WarningMode::kStrict a warning (status 2), or with outputs.check a result
// that differs from the one the line expects (status 3). Under --check a
// failure the line expects ("BF ... = 0") is none.
bool RunCall(Runner &runner, Call &call);
// Writes the output if it is still due, counts the warnings not shown,
// under --check after a run that passed prints how many checks it made
// (on err when -o - holds out), destroys the canvases still live, and
// returns the exit status: 0, 1 after a failure, 2 after a strict warning,
// 3 after a failed check.
int FinishRun(Runner &runner);

// Runs calls already read, with warnings shown.
int RunScript(std::vector<Call> &calls, const Plan &plan, const Outputs &outputs,
              const std::string &label, std::ostream &out, std::ostream &err);

}  // namespace draw
