/*
 * Prints what the tool says about itself: a usage summary, a version and the full help text. The
 * help has two parts, a fixed text for options, exit statuses and script syntax, then a list built
 * at run time from the command table the caller passes in. Run in main.cpp sends help and version
 * to standard output, and puts the usage summary on standard error after a command line error.
 * Nothing here tests the stream; CheckedExit does that for standard output afterwards.
 */
#include "help.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

namespace draw {

// Ends without a newline, so each user adds its own: PrintHelp two, Run one. The extern
// declaration in help.h gives this const array external linkage, which main.cpp needs to link to
// it.
const char kUsageLine[] =
    "usage: peldrin-draw SCRIPT [-o OUT.bmp|OUT.png|-] [--format bmp|png] [--digest]\n"
    "                    [--quiet|--strict] [--canvas NAME] [--check] [--print-queries]\n"
    "                    [--base DIR]\n"
    "                    (SCRIPT - reads standard input)\n"
    "       peldrin-draw --help | --version";

void PrintVersion(std::ostream &out) {
    out << "peldrin-draw " << PELDRIN_VERSION_MAJOR << '.' << PELDRIN_VERSION_MINOR << '\n'
        << "library: " << AA() << '\n';
}

void PrintHelp(std::ostream &out, const script::CommandTable &table) {
    // This text is written by hand and repeats rules kept elsewhere: the options of ParseOptions
    // and the exit statuses of main.cpp. A change there needs one here too.
    out << kUsageLine << "\n\n"
        << "Runs a drawing script against the peldrin library, one call a line. The whole\n"
        << "script is checked first; a fault stops it before anything runs.\n\n"
        << "  -o OUT.bmp   write the last canvas when the script is done with it: a BMP\n"
        << "               with BF, or an indexed PNG for OUT.png\n"
        << "  -o -         write it to standard output instead; the script's queries may\n"
        << "               then print nothing there (under --check they print nothing)\n"
        << "  --format F   the format of -o -: bmp (the default) or png\n"
        << "  --digest     print an FNV-1a 64 checksum of that canvas's DIB header, palette\n"
        << "               and pixels\n"
        << "  --quiet, -q  do not print warnings\n"
        << "  --strict     treat warnings as faults (exit status 2), for scripts used as tests\n"
        << "  --canvas NAME  the canvas -o and --digest mean (default: that of the last AB)\n"
        << "  --check      compare each '= result' with what the call gives; stop at the\n"
        << "               first that differs (exit status 3), or print 'N checks passed'\n"
        << "               (on standard error under -o -); queries print nothing\n"
        << "  --print-queries  print the query results under --check too (without\n"
        << "               --check they are always printed)\n"
        << "  --base DIR   save the script's files under DIR (a recording's, say)\n"
        << "  --version    print the tool's version and the library's banner\n"
        << "  --help, -h   print this text\n\n"
        << "Exit status:\n"
        << "  0  the script ran (warnings, if any, went to standard error)\n"
        << "  1  the library reported a failure (a file it could not write, a canvas it\n"
        << "     could not create), an output could not be written, or memory ran out\n"
        << "  2  a bad command line or script, or a warning under --strict; nothing ran\n"
        << "     and no file was written, unless --strict stopped the run at a warning\n"
        << "     that only running could find\n"
        << "  3  --check found a result that differs from the one the script records\n\n"
        << "A line is a command's name or alias and its arguments; '#' starts a comment.\n"
        << "Integers are decimal or 0x hex within 32 bits; a colour is #RRGGBB or a\n"
        << "COLORREF integer; x,y... is one or more vertices; a factor is a decimal; a path\n"
        << "is a word or a \"quoted string\". AB creates the canvas the following lines use.\n"
        << "Arguments in [brackets] may be left out; they are then 0. '@NAME' before a\n"
        << "line, or alone, selects the canvas NAME for it and the lines after it.\n\n"
        << "Commands:\n";
    // The longest alias must be known before the first row is printed, so the table is walked
    // twice.
    size_t aliasWidth = 0;
    for (const script::CommandRow &row : table) aliasWidth = std::max(aliasWidth, std::strlen(row.alias));
    for (const script::CommandRow &row : table) {
        const std::string alias = row.alias;
        const std::string usage = Usage(row);
        // The tool's own commands have no export name to show.
        out << "  " << (row.name != nullptr ? row.name : "  ") << "  " << alias;
        // The subtraction is unsigned but cannot wrap, since aliasWidth is the maximum over this
        // same table. With a longest alias of 10, an alias of 4 gets 10 - 4 + 2 = 8 spaces. A row
        // without usage gets no padding, hence no trailing blanks.
        if (!usage.empty()) out << std::string(aliasWidth - alias.size() + 2, ' ') << usage;
        // The indent adds up the margin, the name, a gap, the alias column and a gap, so the
        // summary starts right under the usage: 2 + 2 + 2 + 10 + 2 = column 18 for a longest alias
        // of 10. It counts on two-character names.
        out << '\n' << std::string(2 + 2 + 2 + aliasWidth + 2, ' ') << row.summary;
        if (row.also != nullptr) out << " (also: " << row.also << ")";
        out << '\n';
    }
}

}  // namespace draw
