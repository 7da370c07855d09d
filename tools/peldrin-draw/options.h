// The command line: peldrin-draw SCRIPT [-o OUT.bmp] [--digest] [--canvas NAME]
//                   [--check] [--base DIR] | --help
#pragma once

#include <string>
#include <vector>

namespace draw {

struct Options {
    std::string script;   // a path, or "-" for standard input
    std::string bmpPath;  // -o; empty for none
    bool digest = false;
    std::string canvas;   // --canvas: which canvas -o and --digest mean
    bool check = false;
    std::string base;     // --base; empty for the working folder
    bool help = false;
};

// Reads the arguments after the program name. Returns false, with `error`
// set, on a word it does not know or a missing or repeated one.
bool ParseOptions(const std::vector<std::string> &args, Options *options, std::string *error);

}  // namespace draw
