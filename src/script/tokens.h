// Splitting one script line into words.
//
// Words are separated by blanks. A word opening with a double quote runs to
// the closing quote and may hold blanks; inside it \" stands for a quote and
// \\ for a backslash, and any other backslash is kept (Windows paths). A '#'
// that opens a word starts a comment running to the end of the line, except
// in argument position when a hex digit follows it: that word may be a
// colour, which only the command's argument kinds can tell (see `hash`).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace script {

struct Token {
    std::string text;     // without the quotes of a quoted word
    bool quoted = false;
    // '#' and a hex digit opened the word: a colour where the command
    // takes one, else the start of a comment.
    bool hash = false;
};

// Fills `tokens` with the words of `line`. Returns false, with `error` set,
// when a quoted word is not closed or a closing quote is followed by more
// text.
// `comment`, when given, tells whether a comment began after the first word.
bool SplitLine(std::string_view line, std::vector<Token> *tokens, std::string *error,
               bool *comment = nullptr);

}  // namespace script
