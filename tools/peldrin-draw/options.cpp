/*
 * Turns the argument words into an Options in two steps. ParseOptions walks the words once and
 * only records them, then CheckCombination judges the whole set and settles the image format, so
 * options may come in any order. Both stop at the first fault and leave one message without a
 * newline, to which Run adds the program's name and the usage. The Options passed in should be
 * fresh, because a string that is already filled counts as an option given before.
 */
#include "options.h"

#include "format.h"

namespace draw {

namespace {

// Takes the value of `flag` from args[*i + 1] into `value`, once.
bool TakeValue(const std::vector<std::string> &args, size_t *i, const char *flag,
               const char *what, std::string *value, std::string *error) {
    // The size test must come first, as it keeps args[*i + 1] in range. Empty values are refused
    // because an empty string means "not given" to the test below and to CheckCombination. A
    // leading dash is accepted, which is what lets "-o -" through; "-o --check" therefore names a
    // file.
    if (*i + 1 == args.size() || args[*i + 1].empty()) {
        *error = std::string(flag) + " needs " + what;
        return false;
    }
    if (!value->empty()) {
        *error = std::string(flag) + " given twice";
        return false;
    }
    *value = args[++*i];
    // The index now rests on the value, and the caller's loop steps past it: with -o at 1 and its
    // value at 2, the next word read is 3.
    return true;
}

// The options that only make sense together, or not at all.
bool CheckCombination(Options *options, const std::string &formatWord, std::string *error) {
    if (options->quiet && options->strict) {
        *error = "--quiet and --strict do not go together";
        return false;
    }
    if (!formatWord.empty()) {
        // Also catches --format without any -o, where imagePath is empty.
        if (options->imagePath != "-") {
            *error = "--format is for -o -; a file's extension names its format";
            return false;
        }
        options->format = ImageFormatNamed(formatWord);
        if (options->format == ImageFormat::kUnknown) {
            *error = "--format takes bmp or png, not " + script::QuoteWord(formatWord);
            return false;
        }
    } else if (options->imagePath == "-") {
        options->format = ImageFormat::kBmp;
    } else if (!options->imagePath.empty()) {
        // Without -o none of these branches runs, and the format stays kUnknown.
        options->format = ImageFormatOf(options->imagePath);
        if (options->format == ImageFormat::kUnknown) {
            *error = "-o " + script::QuotePath(options->imagePath) +
                     ": name a .bmp or .png file, or - for standard output";
            return false;
        }
    }
    if (options->imagePath == "-" && options->digest) {
        *error = "--digest prints to standard output, which -o - holds for the image";
        return false;
    }
    if (options->imagePath == "-" && options->printQueries) {
        *error = "--print-queries prints to standard output, which -o - holds for the image";
        return false;
    }
    // Help or version excuses only the missing script. The checks above still apply, so "--help
    // --quiet --strict" is an error.
    if (options->script.empty() && !options->help && !options->version) {
        *error = "no script given";
        return false;
    }
    return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string> &args, Options *options, std::string *error) {
    bool haveScript = false;
    std::string formatWord;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Help does not end the scan; a later unknown word still fails the command line. Repeating
        // a plain switch is harmless, unlike repeating an option with a value.
        if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--version") {
            options->version = true;
        } else if (arg == "--digest") {
            options->digest = true;
        } else if (arg == "--quiet" || arg == "-q") {
            options->quiet = true;
        } else if (arg == "--strict") {
            options->strict = true;
        } else if (arg == "-o") {
            if (!TakeValue(args, &i, "-o", "a file name", &options->imagePath, error)) return false;
        } else if (arg == "--check") {
            options->check = true;
        } else if (arg == "--print-queries") {
            options->printQueries = true;
        } else if (arg == "--canvas") {
            if (!TakeValue(args, &i, "--canvas", "a canvas name", &options->canvas, error)) return false;
        } else if (arg == "--base") {
            if (!TakeValue(args, &i, "--base", "a folder", &options->base, error)) return false;
        } else if (arg == "--format") {
            // Kept as a word for now, since the -o it depends on may come later.
            if (!TakeValue(args, &i, "--format", "bmp or png", &formatWord, error)) return false;
        } else if (arg.size() > 1 && arg[0] == '-') {
            *error = "unknown option " + script::QuoteWord(arg);
            return false;
        } else if (haveScript) {
            *error = "more than one script: " + script::QuotePath(options->script) + " and " + script::QuotePath(arg);
            return false;
        } else if (arg.empty()) {
            *error = "the script name is empty";
            return false;
        } else {
            // A lone "-" gets here because the unknown option test wants more than one character;
            // ReadScript takes it as standard input.
            options->script = arg;
            haveScript = true;
        }
    }
    return CheckCombination(options, formatWord, error);
}

}  // namespace draw
