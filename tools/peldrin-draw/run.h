// Running a checked script against the library.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "command_table.h"
#include "plan.h"

namespace draw {

struct Outputs {
    std::string bmpPath;  // -o; empty for none
    bool digest = false;  // --digest
    bool check = false;   // --check: compare the "= result" of every line
    std::string base;     // --base: the folder that relative paths start from

    // Whether the last canvas's image is needed when the script is done.
    bool WantsImage() const { return digest || !bmpPath.empty(); }
};

// Runs the calls in order and, when the script is done with the output
// canvas (see Plan), writes that canvas out as `outputs` ask. Query results
// and the digest go to `out`; a library failure is reported on `err` as
// "<label>:<line>: ..." and ends the run, as does, with `outputs.check`, the
// first result that differs from the one the line expects. Canvases still
// live at the end are destroyed. Returns the exit status: 0, 1 after a
// library failure, 3 after a failed check.
int RunScript(std::vector<Call> &calls, const Plan &plan, const Outputs &outputs,
              const std::string &label, std::ostream &out, std::ostream &err);

}  // namespace draw
