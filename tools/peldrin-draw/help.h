// The --help text, made from the command table so it lists every command.
#pragma once

#include <iosfwd>

#include "command_table.h"

namespace draw {

extern const char kUsageLine[];

void PrintHelp(std::ostream &out, const CommandTable &table);

}  // namespace draw
