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

#include "cli_host.h"
#include "command_table.h"
#include "format.h"
#include "help.h"
#include "options.h"

namespace {

constexpr int kFailure = 1;
constexpr int kBadInput = 2;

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
    const script::CommandTable &table = script::LibraryCommands();
    if (options.help || options.version) {
        if (options.help) draw::PrintHelp(std::cout, table);
        if (options.version) draw::PrintVersion(std::cout);
        return CheckedExit(0);
    }
    // Every message starts with the label, so it must not carry raw bytes.
    const std::string label = options.script == "-" ? "<stdin>" : script::Printable(options.script);
    std::string text;
    std::string why;
    if (!ReadScript(options.script, &text, &why)) {
        std::cerr << "peldrin-draw: cannot read '" << label << "': " << why << '\n';
        return kBadInput;
    }

    draw::CliSettings settings;
    draw::Outputs &outputs = settings.outputs;
    outputs.imagePath = options.imagePath;
    outputs.format = options.format;
    outputs.digest = options.digest;
    outputs.check = options.check;
    outputs.printQueries = options.printQueries;
    outputs.base = options.base;
    settings.label = label;
    settings.canvas = options.canvas;
    settings.warnings = options.strict  ? script::WarningMode::kStrict
                        : options.quiet ? script::WarningMode::kQuiet
                                        : script::WarningMode::kShow;
    if (outputs.imagePath == "-") SetBinary(stdout);
    return CheckedExit(draw::RunCli(text, settings, std::cout, std::cerr));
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
