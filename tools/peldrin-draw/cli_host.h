// peldrin-draw as the script engine's host: the outputs its options ask
// for, messages on standard error and query results on standard output in
// the tool's own words, and images written to files.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "engine.h"
#include "image_file.h"
#include "plan.h"

namespace draw {

struct Outputs {
    std::string imagePath;  // -o; "-" for standard output; empty for none
    ImageFormat format = ImageFormat::kBmp;
    bool digest = false;        // --digest
    bool check = false;         // --check: compare the "= result" of every line
    bool printQueries = false;  // --print-queries
    std::string base;           // --base: the folder that the script's paths go under

    // Whether the last canvas's image is needed when the script is done.
    bool WantsImage() const { return digest || !imagePath.empty(); }
    // Whether query results go to standard output: always, but under
    // --check only with --print-queries, so that a replay that passes
    // says so in one line.
    bool PrintsQueries() const { return !check || printQueries; }
};

struct CliSettings {
    Outputs outputs;
    std::string label;   // the script's name in messages
    std::string canvas;  // --canvas
    script::WarningMode warnings = script::WarningMode::kShow;
};

// Runs the script's text as peldrin-draw does, writing to `out` and `err`;
// returns the exit status.
int RunCli(std::string_view text, const CliSettings &settings, std::ostream &out, std::ostream &err);

// Runs calls already read and checked, with warnings shown.
int RunScript(std::vector<script::Call> &calls, const script::Plan &plan, const Outputs &outputs,
              const std::string &label, std::ostream &out, std::ostream &err);

}  // namespace draw
