#include "engine.h"

#include <vector>

#include "command_table.h"
#include "plan.h"
#include "script.h"

namespace script {

namespace {

// Keeps at most kMostShown diagnostics and counts the rest.
struct Kept {
    std::vector<Diagnostic> shown;
    size_t dropped = 0;

    void Trim() {
        if (shown.size() <= kMostShown) return;
        dropped += shown.size() - kMostShown;
        shown.resize(kMostShown);
    }
    bool empty() const { return shown.empty(); }
};

void Tell(const EngineHost &host, const Kept &kept, Severity severity, const char *noun) {
    if (!host.message) return;
    for (const Diagnostic &d : kept.shown) host.message({d.line, 0, severity, d.message});
    if (kept.dropped > 0)
        host.message({0, 0, Severity::kNote, std::to_string(kept.dropped) + " more " + noun + " not shown"});
}

}  // namespace

ScriptOutcome RunScriptText(std::string_view text, const ScriptSettings &settings, const EngineHost &host) {
    constexpr int kBadInput = 2;
    const CommandTable &table = LibraryCommands();
    // The state is simulated only while the script reads cleanly: with a
    // bad line dropped, the lines after it would draw refusals of their own.
    Kept faults, refusals, warnings;
    Checker checker;
    checker.wantsImage = settings.run.wantsOutput;
    checker.queriesMeetImage = settings.queriesMeetOutput;
    checker.outputCanvas = settings.outputCanvas;
    checker.errors = &refusals.shown;
    checker.warnings = &warnings.shown;
    Call call;
    Diagnostic fault;
    ScriptCursor cursor = StartScript(text);
    for (ReadResult r; (r = ReadCall(cursor, table, &call, &fault)) != ReadResult::kEnd;) {
        if (r == ReadResult::kFault) {
            faults.shown.push_back(fault);
            faults.Trim();
        } else if (faults.empty()) {
            CheckCall(checker, call);
            refusals.Trim();
            warnings.Trim();
        }
    }
    Plan plan;
    if (faults.empty()) {
        plan = FinishCheck(checker);
        refusals.Trim();
        warnings.Trim();
    }
    ScriptOutcome outcome;
    if (!faults.empty() || !refusals.empty()) {
        Tell(host, !faults.empty() ? faults : refusals, Severity::kError, "faults");
        outcome.status = kBadInput;
        return outcome;
    }
    const WarningMode mode = settings.run.warnings;
    if (mode == WarningMode::kStrict && !warnings.empty()) {
        Tell(host, warnings, Severity::kError, "warnings");
        outcome.status = kBadInput;
        return outcome;
    }
    if (mode != WarningMode::kQuiet) Tell(host, warnings, Severity::kWarning, "warnings");

    Runner runner;
    runner.plan = plan;
    runner.settings = settings.run;
    runner.engine = &host;
    runner.host.saveImage = host.saveImage;
    cursor = StartScript(text);
    outcome.ran = true;
    while (ReadCall(cursor, table, &call, &fault) == ReadResult::kCall)
        if (!RunCall(runner, call)) break;
    outcome.status = FinishRun(runner);
    outcome.checksPassed = runner.checksPassed;
    return outcome;
}

std::string FormatMessage(const std::string &label, const Message &message) {
    std::string text = label;
    if (message.line > 0) text += ':' + std::to_string(message.line);
    text += ": ";
    if (message.severity == Severity::kWarning) text += "warning: ";
    return text + message.text;
}

}  // namespace script
