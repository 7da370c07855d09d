/*
 * Cuts one script line into words in a single pass, taking quoted text as one word and stopping at
 * a comment. The caller's token list is cleared and refilled, and on an error it keeps the words
 * read so far.
 */
#include "tokens.h"

#include <cctype>
#include <utility>

namespace script {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool SplitLine(std::string_view line, std::vector<Token> *tokens, std::string *error,
               bool *comment) {
    tokens->clear();
    if (comment != nullptr) *comment = false;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i == n) return true;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                    continue;
                }
                token.text += c;
            }
            if (!closed) {
                *error = "quoted text is not closed";
                return false;
            }
            if (i < n && !IsBlank(line[i])) {
                *error = "text follows a closing quote without a blank";
                return false;
            }
        } else {
            // After a first word, "#ff0000" is kept as a possible colour, and so is "#add", whose
            // 'a' is a hex digit; ParseLine drops such a word where no colour is due. "#note"
            // starts a comment here.
            const bool colour = line[i] == '#' && !tokens->empty() && i + 1 < n && IsHexDigit(line[i + 1]);
            if (line[i] == '#' && !colour) {
                if (comment != nullptr) *comment = !tokens->empty();
                return true;
            }
            token.hash = colour;
            while (i < n && !IsBlank(line[i])) token.text += line[i++];
        }
        tokens->push_back(std::move(token));
    }
}

}  // namespace script
