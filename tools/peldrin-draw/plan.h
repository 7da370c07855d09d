// The dry pass: every canvas's state simulated over the whole script.
//
// The library validates nothing, so calls it does not allow in the state
// the canvas is in (drawing before AB, after BA or after AY; BC without BB;
// BB twice) are refused here, before the first call runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "command_table.h"
#include "script.h"

namespace draw {

struct Plan {
    // The index of the call before which the last canvas is written out
    // (-o, --digest): its BA, or calls.size() when it lives to the end.
    size_t outputAt = 0;
    // The canvas written out: the one named, else the one of the last AB.
    std::string outputCanvas;
};

// Checks the calls in order, each canvas's on its own. `wantsImage` says
// that -o or --digest need the image of `outputCanvas` (by default, the
// canvas of the last AB) when the script is done with it. Appends refusals
// to `errors` and notes to `warnings`; those about a named canvas begin
// "canvas NAME: ".
Plan CheckScript(const std::vector<Call> &calls, bool wantsImage, std::vector<Diagnostic> *errors,
                 std::vector<Diagnostic> *warnings, const std::string &outputCanvas = {});

}  // namespace draw
