#include "options.h"

namespace draw {

bool ParseOptions(const std::vector<std::string> &args, Options *options, std::string *error) {
    bool haveScript = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--digest") {
            options->digest = true;
        } else if (arg == "-o") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                *error = "-o needs a file name";
                return false;
            }
            if (!options->bmpPath.empty()) {
                *error = "-o given twice";
                return false;
            }
            options->bmpPath = args[++i];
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
