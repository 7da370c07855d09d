#include "run.h"

#include <map>
#include <ostream>
#include <sstream>

#include "base_dir.h"
#include "digest.h"

namespace draw {

namespace {

constexpr int kLibraryFailure = 1;
constexpr int kCheckFailed = 3;

bool WriteOutputs(Host &host, const Outputs &outputs, const std::string &canvas, std::ostream &err) {
    if (outputs.digest) {
        if (!canvas.empty()) *host.out << '@' << canvas << ' ';
        *host.out << Hex64(DibDigest(*AC(host.canvas))) << '\n';
    }
    if (!outputs.bmpPath.empty() && BF(host.canvas, outputs.bmpPath.c_str()) == 0) {
        err << "peldrin-draw: BF could not write '" << outputs.bmpPath << "'\n";
        return false;
    }
    return true;
}

// The script's paths placed under `base`, when one is given. A save that
// succeeded for the recorded host ("= 1") had its folder, which the replay
// makes under `base`; a folder that cannot be made leaves the save to fail
// and say so. Other folders are left alone, so that a save that failed
// for the host fails again.
void Rebase(std::vector<Call> &calls, const std::string &base) {
    if (base.empty()) return;
    for (Call &call : calls)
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

int RunScript(std::vector<Call> &calls, const Plan &plan, const Outputs &outputs,
              const std::string &label, std::ostream &out, std::ostream &err) {
    Rebase(calls, outputs.base);
    std::map<std::string, PeldrinHandle> canvases;
    Host host;
    int status = 0;
    for (size_t i = 0; i <= calls.size(); ++i) {
        if (i == plan.outputAt && outputs.WantsImage()) {
            host.canvas = canvases[plan.outputCanvas];
            host.out = &out;
            if (!WriteOutputs(host, outputs, plan.outputCanvas, err)) {
                status = kLibraryFailure;
                break;
            }
        }
        if (i == calls.size()) break;
        Call &call = calls[i];
        const bool checked = outputs.check && call.hasExpected;
        std::ostringstream printed;
        host.out = checked ? &printed : &out;
        host.canvas = canvases[call.canvas];
        const bool succeeded = call.row->invoke(host, call);
        canvases[call.canvas] = host.canvas;
        out << printed.str();
        const std::string where = label + ':' + std::to_string(call.line) + ": ";
        const std::string named = call.canvas.empty() ? "" : '@' + call.canvas + ' ';
        if (checked) {
            const std::string result = Result(printed.str(), succeeded);
            if (result != call.expected) {
                err << where << "check failed: " << named << Label(call) << " gives " << result
                    << ", the recorded host saw " << call.expected << '\n';
                status = kCheckFailed;
                break;
            }
            if (!succeeded) continue;  // the host saw the same failure
        }
        if (!succeeded) {
            err << where << named << host.failure << '\n';
            status = kLibraryFailure;
            break;
        }
    }
    for (auto &[name, canvas] : canvases)
        if (canvas != nullptr) BA(canvas);
    return status;
}

}  // namespace draw
