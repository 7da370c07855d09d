// peldrin-draw: runs a drawing script against the library, as a host would.
//
// Exit status: 0 on success; 1 when the library reports a failure (a file
// BF cannot write, a canvas AB cannot create); 2 for a bad command line or
// script, in which case nothing has run and no file has been written; 3
// when --check finds a result that differs from the recorded one.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "command_table.h"
#include "help.h"
#include "options.h"
#include "plan.h"
#include "run.h"
#include "script.h"

namespace {

constexpr int kBadInput = 2;
constexpr size_t kMostFaultsShown = 20;

bool ReadScript(const std::string &path, std::string *text) {
    if (path == "-") {
        text->assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

void Print(std::ostream &err, const std::string &label, const draw::Diagnostic &d,
           const char *kind) {
    err << label;
    if (d.line > 0) err << ':' << d.line;
    err << ": " << kind << d.message << '\n';
}

}  // namespace

int main(int argc, char **argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    draw::Options options;
    std::string error;
    if (!draw::ParseOptions(args, &options, &error)) {
        std::cerr << "peldrin-draw: " << error << '\n' << draw::kUsageLine << '\n';
        return kBadInput;
    }
    const draw::CommandTable &table = draw::LibraryCommands();
    if (options.help) {
        draw::PrintHelp(std::cout, table);
        return 0;
    }
    const std::string label = options.script == "-" ? "<stdin>" : options.script;
    std::string text;
    if (!ReadScript(options.script, &text)) {
        std::cerr << "peldrin-draw: cannot read '" << label << "'\n";
        return kBadInput;
    }

    std::vector<draw::Call> calls;
    std::vector<draw::Diagnostic> errors;
    std::vector<draw::Diagnostic> warnings;
    draw::ParseScript(text, table, &calls, &errors);
    draw::Outputs outputs;
    outputs.bmpPath = options.bmpPath;
    outputs.digest = options.digest;
    outputs.check = options.check;
    outputs.base = options.base;
    // The state is simulated only over a script that reads cleanly: with a
    // bad line dropped, the lines after it would draw refusals of their own.
    draw::Plan plan;
    if (errors.empty())
        plan = draw::CheckScript(calls, outputs.WantsImage(), &errors, &warnings, options.canvas);
    if (!errors.empty()) {
        // Enough to fix a script by; a file that is no script at all would
        // otherwise fault on every line.
        const size_t shown = errors.size() < kMostFaultsShown ? errors.size() : kMostFaultsShown;
        for (size_t i = 0; i < shown; ++i) Print(std::cerr, label, errors[i], "");
        if (shown < errors.size())
            std::cerr << label << ": " << errors.size() - shown << " more faults not shown\n";
        return kBadInput;
    }
    for (const draw::Diagnostic &d : warnings) Print(std::cerr, label, d, "warning: ");

    return draw::RunScript(calls, plan, outputs, label, std::cout, std::cerr);
}
