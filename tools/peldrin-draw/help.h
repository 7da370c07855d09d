// The --help text, made from the command table so it lists every command.
#pragma once

#include <iosfwd>

#include "command_table.h"

namespace draw {

extern const char kUsageLine[];

void PrintHelp(std::ostream &out, const script::CommandTable &table);
// "peldrin-draw 1.2" and the library's banner.
void PrintVersion(std::ostream &out);

}  // namespace draw
