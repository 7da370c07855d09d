// Reading a script into calls, one line at a time.
//
// A script is plain text, one call a line: a command's name or alias and
// its arguments (see command_table.h for the kinds). Blank lines and
// comments are skipped, and so is a UTF-8 byte-order mark at the start.
// The tool reads a script twice, once for the dry pass and once to run it,
// so that it never holds more than the text and one call at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "tokens.h"

namespace script {

// Where the reader is in a script's text.
struct ScriptCursor {
    std::string_view text;
    size_t next = 0;  // the offset of the next line
    int line = 0;     // the number of the line last read
    std::string canvas;  // the name the last "@name" selected
    std::vector<Token> tokens;  // reused from line to line
};

ScriptCursor StartScript(std::string_view text);

enum class ReadResult { kEnd, kCall, kFault };

// Reads lines up to the next one that holds a call, and parses it into
// `call` (whose storage is reused). A bad line gives kFault with `fault`
// set; the next read goes on after it.
ReadResult ReadCall(ScriptCursor &cursor, const CommandTable &table, Call *call,
                    Diagnostic *fault);

// Reads the whole of `text`: the calls of the good lines into `calls`, one
// Diagnostic per bad line into `errors`.
void ParseScript(std::string_view text, const CommandTable &table, std::vector<Call> *calls,
                 std::vector<Diagnostic> *errors);

}  // namespace script
