#include "run.h"

#include <sstream>

#include "base_dir.h"
#include "digest.h"

namespace script {

namespace {

constexpr int kLibraryFailure = 1;
constexpr int kCheckFailed = 3;

bool HandOutput(Runner &runner) {
    const std::string &canvas = runner.plan.outputCanvas;
    return !runner.engine->output || runner.engine->output(runner.canvases[canvas], canvas);
}

void Tell(const Runner &runner, int line, Severity severity, const std::string &text) {
    if (runner.engine->message) runner.engine->message({line, 0, severity, text});
}

// Reports what the last call found out; false when that ends a strict run.
bool ReportWarnings(Runner &runner) {
    std::vector<Diagnostic> &found = runner.host.warnings;
    const bool strict = runner.settings.warnings == WarningMode::kStrict;
    if (runner.settings.warnings != WarningMode::kQuiet) {
        for (const Diagnostic &d : found) {
            if (runner.warningsShown == kMostShown) {
                ++runner.warningsDropped;
                continue;
            }
            ++runner.warningsShown;
            Tell(runner, d.line, strict ? Severity::kError : Severity::kWarning, d.message);
        }
    }
    const bool any = !found.empty();
    found.clear();
    return !(strict && any);
}

// The call's paths placed under `base`, when one is given. A save that
// succeeded for the recorded host ("= 1") had its folder, which the replay
// makes under `base`; a folder that cannot be made leaves the save to fail
// and say so. Other folders are left alone, so that a save that failed
// for the host fails again.
void Rebase(Call &call, const std::string &base) {
    if (base.empty()) return;
    for (int i = 0; i < call.row->ArgCount(); ++i) {
        if (call.row->args[i].kind != ArgKind::kPath) continue;
        std::string &path = call.args[static_cast<size_t>(i)].text;
        path = RebasePath(base, path);
        if (call.hasExpected && call.expected == "1") MakeParentFolders(path);
    }
}

// What the call gave the host: the value it printed after "NAME: ", or,
// for a call that prints nothing (BF), 1 when it succeeded and 0 when not.
std::string Result(const std::string &printed, bool succeeded) {
    if (printed.empty()) return succeeded ? "1" : "0";
    const size_t colon = printed.find(": ");
    std::string value = colon == std::string::npos ? printed : printed.substr(colon + 2);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
}

}  // namespace

bool RunCall(Runner &runner, Call &call) {
    if (runner.status != 0) return false;
    if (runner.calls++ == runner.plan.outputAt && runner.settings.wantsOutput && !HandOutput(runner)) {
        runner.status = kLibraryFailure;
        return false;
    }
    Rebase(call, runner.settings.base);
    Host &host = runner.host;
    const bool checked = runner.settings.check && call.hasExpected;
    std::ostringstream printed;
    host.out = &printed;
    host.canvas = runner.canvases[call.canvas];
    if (call.row->effect == Effect::kDestroys && host.canvas != nullptr && runner.engine->canvasDone)
        runner.engine->canvasDone(host.canvas, call.canvas);
    const bool succeeded = call.row->invoke(host, call);
    runner.canvases[call.canvas] = host.canvas;
    const std::string named = call.canvas.empty() ? "" : '@' + call.canvas + ' ';
    const std::string text = printed.str();
    const std::string result = Result(text, succeeded);
    if (!text.empty() && runner.engine->result)
        runner.engine->result({call.line, call.canvas, call.row->Name(), result});
    if (checked) {
        if (result != call.expected) {
            Tell(runner, call.line, Severity::kError,
                 "check failed: " + named + Label(call) + " gives " + result + ", the recorded host saw " +
                     call.expected);
            runner.status = kCheckFailed;
            return false;
        }
        ++runner.checksPassed;
    }
    // Under check a failure the recorded host saw too is no fault.
    if (!succeeded && !checked) {
        Tell(runner, call.line, Severity::kError, named + host.failure);
        runner.status = kLibraryFailure;
        return false;
    }
    if (!ReportWarnings(runner)) {
        runner.status = 2;
        return false;
    }
    return true;
}

int FinishRun(Runner &runner) {
    if (runner.status == 0 && runner.calls == runner.plan.outputAt && runner.settings.wantsOutput &&
        !HandOutput(runner))
        runner.status = kLibraryFailure;
    if (runner.warningsDropped > 0)
        Tell(runner, 0, Severity::kNote, std::to_string(runner.warningsDropped) + " more warnings not shown");
    for (auto &[name, canvas] : runner.canvases) {
        if (canvas == nullptr) continue;
        if (runner.engine->canvasDone) runner.engine->canvasDone(canvas, name);
        BA(canvas);
    }
    runner.canvases.clear();
    runner.host.canvas = nullptr;
    return runner.status;
}

int RunCalls(std::vector<Call> &calls, const Plan &plan, const RunSettings &settings, const EngineHost &engine,
             size_t *checksPassed) {
    Runner runner;
    runner.plan = plan;
    runner.settings = settings;
    runner.engine = &engine;
    runner.host.saveImage = engine.saveImage;
    for (Call &call : calls)
        if (!RunCall(runner, call)) break;
    const int status = FinishRun(runner);
    if (checksPassed != nullptr) *checksPassed = runner.checksPassed;
    return status;
}

}  // namespace script
