#include "options.h"

namespace draw {

namespace {

// The value after an option such as -o, once.
bool TakeValue(const std::vector<std::string> &args, size_t *i, const char *what,
               std::string *value, std::string *error) {
    const std::string &option = args[*i];
    if (*i + 1 == args.size() || args[*i + 1].empty()) {
        *error = option + " needs " + what;
        return false;
    }
    if (!value->empty()) {
        *error = option + " given twice";
        return false;
    }
    *value = args[++*i];
    return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string> &args, Options *options, std::string *error) {
    bool haveScript = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--digest") {
            options->digest = true;
        } else if (arg == "--check") {
            options->check = true;
        } else if (arg == "-o") {
            if (!TakeValue(args, &i, "a file name", &options->bmpPath, error)) return false;
        } else if (arg == "--base") {
            if (!TakeValue(args, &i, "a folder", &options->base, error)) return false;
        } else if (arg == "--canvas") {
            if (!TakeValue(args, &i, "a canvas name", &options->canvas, error)) return false;
        } else if (arg.size() > 1 && arg[0] == '-') {
            *error = "unknown option '" + arg + "'";
            return false;
        } else if (haveScript) {
            *error = "more than one script: '" + options->script + "' and '" + arg + "'";
            return false;
        } else if (arg.empty()) {
            *error = "the script name is empty";
            return false;
        } else {
            options->script = arg;
            haveScript = true;
        }
    }
    if (!haveScript && !options->help) {
        *error = "no script given";
        return false;
    }
    return true;
}

}  // namespace draw
