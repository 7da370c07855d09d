// The command line:
//   peldrin-draw SCRIPT [-o OUT.bmp|OUT.png|-] [--format bmp|png] [--digest]
//                [--quiet|--strict] [--canvas NAME] [--check] [--print-queries] [--base DIR]
//   peldrin-draw --help | --version
#pragma once

#include <string>
#include <vector>

#include "image_file.h"

namespace draw {

struct Options {
    std::string script;     // a path, or "-" for standard input
    std::string imagePath;  // -o; "-" for standard output; empty for none
    ImageFormat format = ImageFormat::kUnknown;  // of -o: its extension, or --format for "-"
    bool digest = false;
    bool quiet = false;
    bool strict = false;
    std::string canvas;  // --canvas: the canvas -o and --digest mean
    bool check = false;  // --check: compare every "= result"
    bool printQueries = false;  // --print-queries: print query results under --check too
    std::string base;    // --base: the folder the script's paths go under
    bool help = false;
    bool version = false;
};

// Every option the command line takes, for the help text's and the manual
// page's tests.
inline constexpr const char *kOptionNames[] = {
    "-o",      "--format",        "--digest", "--quiet",   "--strict", "--canvas",
    "--check", "--print-queries", "--base",   "--version", "--help"};

// Reads the arguments after the program name. Returns false, with `error`
// set, on a word it does not know, a missing or repeated one, or options
// that do not go together.
bool ParseOptions(const std::vector<std::string> &args, Options *options, std::string *error);

}  // namespace draw
