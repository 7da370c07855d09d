#include "run.h"

#include <ostream>

#include "digest.h"

namespace draw {

namespace {

bool WriteOutputs(Host &host, const Outputs &outputs, std::ostream &err) {
    if (outputs.digest) *host.out << Hex64(DibDigest(*AC(host.canvas))) << '\n';
    if (!outputs.bmpPath.empty() && BF(host.canvas, outputs.bmpPath.c_str()) == 0) {
        err << "peldrin-draw: BF could not write '" << outputs.bmpPath << "'\n";
        return false;
    }
    return true;
}

}  // namespace

int RunScript(std::vector<Call> &calls, const Plan &plan, const Outputs &outputs,
              const std::string &label, std::ostream &out, std::ostream &err) {
    Host host;
    host.out = &out;
    int status = 0;
    for (size_t i = 0; i <= calls.size(); ++i) {
        if (i == plan.outputAt && outputs.WantsImage() && !WriteOutputs(host, outputs, err)) {
            status = 1;
            break;
        }
        if (i == calls.size()) break;
        Call &call = calls[i];
        if (!call.row->invoke(host, call)) {
            err << label << ':' << call.line << ": " << host.failure << '\n';
            status = 1;
            break;
        }
    }
    if (host.canvas != nullptr) BA(host.canvas);
    return status;
}

}  // namespace draw
