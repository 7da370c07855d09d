// peldrin-draw: runs a drawing script against the library, as a host would.
//
// Exit status: 0 on success; 1 when the library reports a failure (a file
// BF cannot write, a canvas AB cannot create), an output cannot be written
// or memory runs out; 2 for a bad command line or script, in which case
// nothing has run and no file has been written, or for a warning under
// --strict; 3 when --check finds a result that differs from the recorded one.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include <sys/stat.h>

#include "command_table.h"
#include "format.h"
#include "help.h"
#include "options.h"
#include "plan.h"
#include "run.h"
#include "script.h"

namespace {

using draw::Diagnostic;

constexpr int kFailure = 1;
constexpr int kBadInput = 2;
using draw::kMostShown;

// Scripts and images are bytes: no CRLF or end-of-file translation.
void SetBinary(std::FILE *file) {
#if defined(_WIN32)
    _setmode(_fileno(file), _O_BINARY);
#else
    (void)file;
#endif
}

bool ReadAll(std::FILE *file, std::string *text) {
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        text->reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, got);
    return std::ferror(file) == 0;
}

// Reads the script; on failure returns false with `why` set.
bool ReadScript(const std::string &path, std::string *text, std::string *why) {
    errno = 0;
    if (path == "-") {
        SetBinary(stdin);
        if (ReadAll(stdin, text)) return true;
        *why = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        *why = std::strerror(errno != 0 ? errno : ENOENT);
        return false;
    }
    const bool ok = ReadAll(file, text);
    if (!ok) *why = std::strerror(errno != 0 ? errno : EIO);
    std::fclose(file);
    return ok;
}

// Keeps at most kMostShown diagnostics and counts the rest.
struct Kept {
    std::vector<Diagnostic> shown;
    size_t dropped = 0;

    void Trim() {
        if (shown.size() <= kMostShown) return;
        dropped += shown.size() - kMostShown;
        shown.resize(kMostShown);
    }
    bool empty() const { return shown.empty(); }
};

void Print(const std::string &label, const Kept &kept, const char *kind, const char *noun) {
    for (const Diagnostic &d : kept.shown) {
        std::cerr << label;
        if (d.line > 0) std::cerr << ':' << d.line;
        std::cerr << ": " << kind << d.message << '\n';
    }
    if (kept.dropped > 0) std::cerr << label << ": " << kept.dropped << " more " << noun << " not shown\n";
}

// Whatever went to standard output must have got there.
int CheckedExit(int status) {
    std::cout.flush();
    const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    // A run that failed has said why already.
    if (!failed || status != 0) return status;
    std::cerr << "peldrin-draw: could not write standard output\n";
    return kFailure;
}

int Run(int argc, char **argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    draw::Options options;
    std::string error;
    if (!draw::ParseOptions(args, &options, &error)) {
        std::cerr << "peldrin-draw: " << error << '\n' << draw::kUsageLine << '\n';
        return kBadInput;
    }
    const draw::CommandTable &table = draw::LibraryCommands();
    if (options.help || options.version) {
        if (options.help) draw::PrintHelp(std::cout, table);
        if (options.version) draw::PrintVersion(std::cout);
        return CheckedExit(0);
    }
    // Every message starts with the label, so it must not carry raw bytes.
    const std::string label = options.script == "-" ? "<stdin>" : draw::Printable(options.script);
    std::string text;
    std::string why;
    if (!ReadScript(options.script, &text, &why)) {
        std::cerr << "peldrin-draw: cannot read '" << label << "': " << why << '\n';
        return kBadInput;
    }

    draw::Outputs outputs;
    outputs.imagePath = options.imagePath;
    outputs.format = options.format;
    outputs.digest = options.digest;
    outputs.check = options.check;
    outputs.printQueries = options.printQueries;
    outputs.base = options.base;

    // The dry pass. The state is simulated only while the script reads
    // cleanly: with a bad line dropped, the lines after it would draw
    // refusals of their own.
    Kept faults;
    Kept refusals;
    Kept warnings;
    draw::Checker checker;
    checker.wantsImage = outputs.WantsImage();
    // Under --check the queries print nothing, so -o - may hold standard
    // output beside them.
    checker.queriesMeetImage = outputs.imagePath == "-" && outputs.PrintsQueries();
    checker.outputCanvas = options.canvas;
    checker.errors = &refusals.shown;
    checker.warnings = &warnings.shown;
    draw::Call call;
    Diagnostic fault;
    draw::ScriptCursor cursor = draw::StartScript(text);
    for (draw::ReadResult r; (r = draw::ReadCall(cursor, table, &call, &fault)) != draw::ReadResult::kEnd;) {
        if (r == draw::ReadResult::kFault) {
            faults.shown.push_back(fault);
            faults.Trim();
        } else if (faults.empty()) {
            draw::CheckCall(checker, call);
            refusals.Trim();
            warnings.Trim();
        }
    }
    draw::Plan plan;
    if (faults.empty()) {
        plan = draw::FinishCheck(checker);
        refusals.Trim();
        warnings.Trim();
    }
    if (!faults.empty() || !refusals.empty()) {
        // Enough to fix a script by; a file that is no script at all would
        // otherwise fault on every line.
        Print(label, !faults.empty() ? faults : refusals, "", "faults");
        return kBadInput;
    }
    if (options.strict && !warnings.empty()) {
        Print(label, warnings, "", "warnings");
        return kBadInput;
    }
    if (!options.quiet) Print(label, warnings, "warning: ", "warnings");

    if (outputs.imagePath == "-") SetBinary(stdout);
    draw::Runner runner;
    runner.plan = plan;
    runner.outputs = outputs;
    runner.label = label;
    runner.warnings = options.strict  ? draw::WarningMode::kStrict
                      : options.quiet ? draw::WarningMode::kQuiet
                                      : draw::WarningMode::kShow;
    runner.out = &std::cout;
    runner.err = &std::cerr;
    cursor = draw::StartScript(text);
    while (draw::ReadCall(cursor, table, &call, &fault) == draw::ReadResult::kCall)
        if (!draw::RunCall(runner, call)) break;
    return CheckedExit(draw::FinishRun(runner));
}

}  // namespace

int main(int argc, char **argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::cerr << "peldrin-draw: out of memory\n";
        return kFailure;
    }
}
