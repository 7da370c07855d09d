/*
 * Runs a script through the engine and turns what comes back into text and image files. Both entry
 * points derive run settings and a set of callbacks from the same Outputs, hand them to the
 * engine, then print the closing line about checks from the status and count it returns. The
 * callbacks hold references to the outputs and both streams, so those must outlive the run.
 */
#include "cli_host.h"

#include <cstdio>
#include <ostream>

#include "digest.h"

namespace draw {

namespace {

script::RunSettings RunSettingsOf(const Outputs &outputs, script::WarningMode warnings) {
    script::RunSettings run;
    run.wantsOutput = outputs.WantsImage();
    run.check = outputs.check;
    run.base = outputs.base;
    run.warnings = warnings;
    return run;
}

// The engine's records as the tool prints them, and its images as files.
script::EngineHost HostFor(const Outputs &outputs, const std::string &label, std::ostream &out,
                           std::ostream &err) {
    script::EngineHost host;
    host.message = [&err, label](const script::Message &m) { err << script::FormatMessage(label, m) << '\n'; };
    // Left unset under --check without --print-queries, so the engine has no result callback to
    // call then.
    if (outputs.PrintsQueries())
        host.result = [&out](const script::QueryResult &r) { out << r.name << ": " << r.value << '\n'; };
    host.saveImage = SaveImage;
    host.output = [&outputs, &out, &err](PeldrinHandle canvas, const std::string &name) {
        if (outputs.digest) {
            // A canvas named c1 prints "@c1 " before its 16 hex digits; an unnamed canvas prints
            // the digits alone.
            if (!name.empty()) out << '@' << name << ' ';
            out << script::Hex64(script::DibDigest(*AC(canvas))) << '\n';
        }
        if (outputs.imagePath == "-") {
            // The image goes through C's stdout while the digest went through the C++ stream.
            // Flushing first keeps the digest line ahead of the image bytes when both end in
            // standard output.
            out.flush();
            if (!WriteImage(canvas, outputs.format, stdout)) {
                err << "peldrin-draw: could not write the image to standard output\n";
                return false;
            }
        } else if (!outputs.imagePath.empty()) {
            std::string failure;
            if (!SaveImage(canvas, outputs.imagePath, outputs.format, &failure)) {
                err << "peldrin-draw: " << failure << '\n';
                return false;
            }
        }
        return true;
    };
    return host;
}

// Under --check, a run that passed says how many checks it made (on
// standard error when -o - holds standard output).
void TellChecks(const Outputs &outputs, int status, size_t n, std::ostream &out, std::ostream &err) {
    if (status != 0 || !outputs.check) return;
    // With -o - the image bytes own standard output, and a line of text after them would corrupt
    // the image.
    std::ostream &to = outputs.imagePath == "-" ? err : out;
    if (n == 0)
        to << "no checks: no line of the script gives a result (= RESULT) to compare\n";
    else
        to << n << (n == 1 ? " check passed\n" : " checks passed\n");
}

}  // namespace

int RunCli(std::string_view text, const CliSettings &settings, std::ostream &out, std::ostream &err) {
    const Outputs &outputs = settings.outputs;
    script::ScriptSettings engine;
    engine.run = RunSettingsOf(outputs, settings.warnings);
    engine.outputCanvas = settings.canvas;
    // Under --check the queries print nothing, so -o - may hold standard
    // output beside them.
    engine.queriesMeetOutput = outputs.imagePath == "-" && outputs.PrintsQueries();
    const script::ScriptOutcome outcome =
        script::RunScriptText(text, engine, HostFor(outputs, settings.label, out, err));
    TellChecks(outputs, outcome.status, outcome.checksPassed, out, err);
    return outcome.status;
}

int RunScript(std::vector<script::Call> &calls, const script::Plan &plan, const Outputs &outputs,
              const std::string &label, std::ostream &out, std::ostream &err) {
    // RunCalls reports the number of checks through this pointer, so TellChecks can only follow
    // it; 0 stands if nothing is counted.
    size_t checks = 0;
    const int status = script::RunCalls(calls, plan, RunSettingsOf(outputs, script::WarningMode::kShow),
                                        HostFor(outputs, label, out, err), &checks);
    TellChecks(outputs, status, checks, out, err);
    return status;
}

}  // namespace draw
