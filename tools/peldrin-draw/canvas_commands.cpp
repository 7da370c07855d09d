// The tool's own commands on a canvas, beside the library's: a recording
// checks the canvas with "@c1 digest = HEX" after every BF and before
// every BA.
#include <ostream>

#include "command_table.h"
#include "digest.h"

namespace draw {

namespace {

const CommandRow kRows[] = {
    {"digest", "digest", Rule::kRasters, {},
     "print the FNV-1a 64 checksum of the canvas's DIB, as --digest does",
     [](Host &h, Call &) {
         *h.out << "digest: " << Hex64(DibDigest(*AC(h.canvas))) << '\n';
         return true;
     }},
};

const CommandTable kCanvasCommands{kRows, sizeof kRows / sizeof kRows[0]};

}  // namespace

const CommandTable &CanvasCommands() { return kCanvasCommands; }

}  // namespace draw
