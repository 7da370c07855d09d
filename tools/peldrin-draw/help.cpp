#include "help.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

namespace draw {

const char kUsageLine[] =
    "usage: peldrin-draw SCRIPT [-o OUT.bmp] [--digest] [--canvas NAME] [--check] [--base DIR]\n"
    "       (SCRIPT - reads standard input)";

void PrintHelp(std::ostream &out, const CommandTable &table) {
    out << kUsageLine << "\n\n"
        << "Runs a drawing script against the peldrin library, one call a line.\n"
        << "  -o OUT.bmp  write the last canvas with BF when the script is done with it\n"
        << "  --digest    print an FNV-1a 64 checksum of that canvas's DIB header, palette\n"
        << "              and pixels\n"
        << "  --canvas NAME  the canvas that -o and --digest mean (default: the last created)\n"
        << "  --check     stop at the first line whose '= result' differs (exit status 3)\n"
        << "  --base DIR  relative paths in the script start from DIR\n\n"
        << "A line is a command's name or alias and its arguments; '#' starts a comment.\n"
        << "Integers are decimal or 0x hex within 32 bits; a colour is #RRGGBB or a\n"
        << "COLORREF integer; x,y... is one or more vertices; a factor is a decimal; a path\n"
        << "is a word or a \"quoted string\". AB creates the canvas the following lines use.\n"
        << "Arguments in [brackets] may be left out; they are then 0. '@NAME' before a\n"
        << "line, or alone, selects the canvas NAME for it and the lines after it.\n\n"
        << "Commands:\n";
    size_t aliasWidth = 0;
    for (const CommandRow &row : table) aliasWidth = std::max(aliasWidth, std::strlen(row.alias));
    for (const CommandRow &row : table) {
        const std::string alias = row.alias;
        const std::string usage = Usage(row);
        // The tool's own commands have no export name to show.
        out << "  " << (row.name != nullptr ? row.name : "  ") << "  " << alias;
        if (!usage.empty()) out << std::string(aliasWidth - alias.size() + 2, ' ') << usage;
        out << '\n' << std::string(2 + 2 + 2 + aliasWidth + 2, ' ') << row.summary;
        if (row.also != nullptr) out << " (also: " << row.also << ")";
        out << '\n';
    }
}

}  // namespace draw
