// Running a checked script against the library, one call at a time.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "command_table.h"
#include "host.h"
#include "plan.h"

namespace script {

// Faults and warnings beyond this many are counted, not shown: enough to
// fix a script by, where a file that is no script would fault on every line.
constexpr size_t kMostShown = 20;

// How warnings found while running are reported.
enum class WarningMode { kShow, kQuiet, kStrict };

// What the run is asked to do beyond the calls.
struct RunSettings {
    // Whether the host wants the output canvas when the script is done
    // with it (-o, --digest).
    bool wantsOutput = false;
    bool check = false;  // compare the "= result" of every line
    std::string base;    // the folder that the script's paths go under
    WarningMode warnings = WarningMode::kShow;
};

struct Runner {
    Plan plan;
    RunSettings settings;
    const EngineHost *engine = nullptr;
    Host host;
    // The live canvases by name; "" is a script's one unnamed canvas.
    std::map<std::string, PeldrinHandle> canvases;
    size_t calls = 0;
    size_t checksPassed = 0;  // the "= result"s that check found right
    size_t warningsShown = 0;
    size_t warningsDropped = 0;
    int status = 0;
};

// Runs the next call, first handing the host the output canvas (see Plan)
// when its turn has come. Returns false when the run has ended: a library
// failure (status 1), under WarningMode::kStrict a warning (status 2), or
// under check a result that differs from the one the line expects
// (status 3). Under check a failure the line expects ("BF ... = 0") is
// none.
bool RunCall(Runner &runner, Call &call);

// Hands over the output if it is still due, counts the warnings not shown,
// destroys the canvases still live, and returns the exit status: 0, 1
// after a failure, 2 after a strict warning, 3 after a failed check.
int FinishRun(Runner &runner);

// Runs calls already read.
int RunCalls(std::vector<Call> &calls, const Plan &plan, const RunSettings &settings, const EngineHost &engine,
             size_t *checksPassed = nullptr);

}  // namespace script
