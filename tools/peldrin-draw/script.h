// Reading a whole script into calls.
//
// A script is plain text, one call a line: a command's name or alias and
// its arguments (see command_table.h for the kinds). Blank lines and
// comments are skipped. Every line is read and every fault reported before
// anything runs, so a bad line leaves nothing half done.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"

namespace draw {

// Parses `text` against `table`. Appends one Diagnostic per bad line to
// `errors`; the calls of the good lines are in `calls` either way.
void ParseScript(std::string_view text, const CommandTable &table, std::vector<Call> *calls,
                 std::vector<Diagnostic> *errors);

}  // namespace draw
