#include "run.h"

#include <cstdio>
#include <ostream>

#include "digest.h"

namespace draw {

namespace {

bool WriteOutputs(Runner &runner) {
    const Outputs &outputs = runner.outputs;
    Host &host = runner.host;
    if (outputs.digest) *runner.out << Hex64(DibDigest(*AC(host.canvas))) << '\n';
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

}  // namespace

bool RunCall(Runner &runner, Call &call) {
    if (runner.status != 0) return false;
    if (runner.calls++ == runner.plan.outputAt && runner.outputs.WantsImage() &&
        !WriteOutputs(runner)) {
        runner.status = 1;
        return false;
    }
    Host &host = runner.host;
    host.out = runner.out;
    if (!call.row->invoke(host, call)) {
        *runner.err << runner.label << ':' << call.line << ": " << host.failure << '\n';
        runner.status = 1;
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
        runner.status = 1;
    if (runner.warningsDropped > 0)
        *runner.err << runner.label << ": " << runner.warningsDropped << " more warnings not shown\n";
    if (runner.host.canvas != nullptr) BA(runner.host.canvas);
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
