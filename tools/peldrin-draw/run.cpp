#include "run.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "base_dir.h"
#include "digest.h"

namespace draw {

namespace {

constexpr int kLibraryFailure = 1;
constexpr int kCheckFailed = 3;

bool WriteOutputs(Runner &runner) {
    const Outputs &outputs = runner.outputs;
    const std::string &canvas = runner.plan.outputCanvas;
    Host &host = runner.host;
    host.canvas = runner.canvases[canvas];
    if (outputs.digest) {
        if (!canvas.empty()) *runner.out << '@' << canvas << ' ';
        *runner.out << Hex64(DibDigest(*AC(host.canvas))) << '\n';
    }
    if (outputs.imagePath == "-") {
        runner.out->flush();
        if (!WriteImage(host.canvas, outputs.format, stdout)) {
            *runner.err << "peldrin-draw: could not write the image to standard output\n";
            return false;
        }
    } else if (!outputs.imagePath.empty()) {
        std::string failure;
        if (!SaveImage(host.canvas, outputs.imagePath, outputs.format, &failure)) {
            *runner.err << "peldrin-draw: " << failure << '\n';
            return false;
        }
    }
    return true;
}

// Reports what the last call found out; false when that ends a strict run.
bool ReportWarnings(Runner &runner) {
    std::vector<Diagnostic> &found = runner.host.warnings;
    const bool strict = runner.warnings == WarningMode::kStrict;
    if (runner.warnings != WarningMode::kQuiet) {
        for (const Diagnostic &d : found) {
            if (runner.warningsShown == kMostShown) {
                ++runner.warningsDropped;
                continue;
            }
            ++runner.warningsShown;
            *runner.err << runner.label << ':' << d.line << ": " << (strict ? "" : "warning: ")
                        << d.message << '\n';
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
    if (runner.calls++ == runner.plan.outputAt && runner.outputs.WantsImage() &&
        !WriteOutputs(runner)) {
        runner.status = kLibraryFailure;
        return false;
    }
    Rebase(call, runner.outputs.base);
    Host &host = runner.host;
    const bool checked = runner.outputs.check && call.hasExpected;
    const bool prints = runner.outputs.PrintsQueries();
    std::ostringstream printed;
    host.out = checked || !prints ? &printed : runner.out;
    host.canvas = runner.canvases[call.canvas];
    const bool succeeded = call.row->invoke(host, call);
    runner.canvases[call.canvas] = host.canvas;
    const std::string where = runner.label + ':' + std::to_string(call.line) + ": ";
    const std::string named = call.canvas.empty() ? "" : '@' + call.canvas + ' ';
    if (checked) {
        if (prints) *runner.out << printed.str();
        const std::string result = Result(printed.str(), succeeded);
        if (result != call.expected) {
            *runner.err << where << "check failed: " << named << Label(call) << " gives " << result
                        << ", the recorded host saw " << call.expected << '\n';
            runner.status = kCheckFailed;
            return false;
        }
        ++runner.checksPassed;
    }
    // Under --check a failure the recorded host saw too is no fault.
    if (!succeeded && !checked) {
        *runner.err << where << named << host.failure << '\n';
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
    if (runner.status == 0 && runner.calls == runner.plan.outputAt && runner.outputs.WantsImage() &&
        !WriteOutputs(runner))
        runner.status = kLibraryFailure;
    if (runner.warningsDropped > 0)
        *runner.err << runner.label << ": " << runner.warningsDropped << " more warnings not shown\n";
    if (runner.status == 0 && runner.outputs.check) {
        std::ostream &to = runner.outputs.imagePath == "-" ? *runner.err : *runner.out;
        const size_t n = runner.checksPassed;
        if (n == 0)
            to << "no checks: no line of the script gives a result (= RESULT) to compare\n";
        else
            to << n << (n == 1 ? " check passed\n" : " checks passed\n");
    }
    for (auto &[name, canvas] : runner.canvases)
        if (canvas != nullptr) BA(canvas);
    runner.canvases.clear();
    runner.host.canvas = nullptr;
    return runner.status;
}

int RunScript(std::vector<Call> &calls, const Plan &plan, const Outputs &outputs,
              const std::string &label, std::ostream &out, std::ostream &err) {
    Runner runner;
    runner.plan = plan;
    runner.outputs = outputs;
    runner.label = label;
    runner.out = &out;
    runner.err = &err;
    for (Call &call : calls)
        if (!RunCall(runner, call)) break;
    return FinishRun(runner);
}

}  // namespace draw
