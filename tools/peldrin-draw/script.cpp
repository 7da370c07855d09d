/*
 * Turns script text into calls, with one Diagnostic for each line that has a fault. ParseScript
 * cuts the text into lines and has SplitLine make words of each; a leading "@name" is taken off
 * first, then TakeExpected cuts off the "= result" tail, so ParseLine sees just the command and
 * its arguments. ParseLine finds the command's row and lets ReadArg consume the words through a
 * shared index. Faults travel up as message strings, empty for success, and a faulty line's
 * half-filled call is dropped. Only the canvas name and the line count carry over from one line to
 * the next.
 */
#include "script.h"

#include <cstdint>

#include "tokens.h"
#include "values.h"

namespace draw {

namespace {

// "create (AB): height '4294967296' is out of range"
std::string Refusal(const Call &call, const ArgSpec &arg, const Token &token, const char *why) {
    return Label(call) + ": " + arg.name + " '" + token.text + "' " + why;
}

std::string WithUsage(const Call &call, const std::string &what) {
    const std::string usage = Usage(*call.row);
    return Label(call) + ": " + what + " (usage: " + call.word + (usage.empty() ? "" : " ") +
           usage + ")";
}

// Reads the argument of kind `arg.kind` starting at tokens[*next]. Returns
// an empty string on success, else the message.
std::string ReadArg(const Call &call, const ArgSpec &arg, const std::vector<Token> &tokens,
                    size_t *next, Value *value) {
    // The caller must have checked that *next is in range. This stays the argument's first word
    // while the vertex loop moves *next, so an empty list is reported with the word where it
    // should have begun.
    const Token &token = tokens[*next];
    if (token.quoted && arg.kind != ArgKind::kPath)
        return Refusal(call, arg, token, "is quoted; only a path may be");
    const char *why = nullptr;
    switch (arg.kind) {
        case ArgKind::kInt: why = ParseInt(token.text, &value->integer); break;
        case ArgKind::kColour: why = ParseColour(token.text, &value->colour); break;
        case ArgKind::kFactor: why = ParseFactor(token.text, &value->factor); break;
        case ArgKind::kPath:
            if (token.text.empty()) why = "is empty";
            value->text = token.text;
            break;
        // In "0,0 10,0 10,5 3" the list takes three words and leaves "3" to the next argument, or
        // to ParseLine's extra-argument fault.
        case ArgKind::kVertices: {
            // The list runs over every following word that holds a comma.
            while (*next < tokens.size() && !tokens[*next].quoted &&
                   tokens[*next].text.find(',') != std::string::npos) {
                Vertex vertex{0, 0};
                if (const char *bad = ParseVertex(tokens[*next].text, &vertex))
                    return Refusal(call, {arg.kind, "vertex"}, tokens[*next], bad);
                value->vertices.push_back(vertex);
                ++*next;
            }
            if (value->vertices.empty())
                return Refusal(call, arg, token, "are not x,y pairs; give at least one vertex");
            // The bound is >= because the spare slot counts too: INT32_MAX - 1 vertices and the
            // slot still fit an int32_t.
            if (value->vertices.size() >= static_cast<size_t>(INT32_MAX))
                return WithUsage(call, "too many vertices");
            // Taken before the spare slot is added: three pairs give integer 3 and a vector of 4.
            value->integer = static_cast<int32_t>(value->vertices.size());
            // The spare slot that AT and AO write the closing vertex into.
            value->vertices.push_back(Vertex{0, 0});
            // Returns here because the loop has already moved *next past the list; the shared
            // increment below would skip a word.
            return {};
        }
        case ArgKind::kNone: break;
    }
    if (why != nullptr) return Refusal(call, arg, token, why);
    ++*next;
    return {};
}

// Canvas names are words of letters, digits, '_' and '-'.
bool IsCanvasName(const std::string &name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

// Moves the words after an unquoted "=" into `call` as the expected result,
// one blank between them.
void TakeExpected(std::vector<Token> *tokens, Call *call) {
    // The first bare "=" splits the line: "BF a.bmp = 1" keeps two words and expects "1". A later
    // "=" is part of the result, and a quoted one can still be a path.
    for (size_t i = 0; i < tokens->size(); ++i) {
        if ((*tokens)[i].quoted || (*tokens)[i].text != "=") continue;
        call->hasExpected = true;
        for (size_t j = i + 1; j < tokens->size(); ++j)
            call->expected += (j > i + 1 ? " " : "") + (*tokens)[j].text;
        tokens->resize(i);
        return;
    }
}

// Parses one line's words into `call`; returns the message of its fault,
// or an empty string.
std::string ParseLine(const std::vector<Token> &tokens, const CommandTable &table, Call *call) {
    // ParseScript skips lines without words, so an empty list here means that "=" came first.
    if (tokens.empty()) return "'=' without a command before it";
    const Lookup found = table.Find(tokens[0].text);
    if (found.row == nullptr || tokens[0].quoted) return "unknown command '" + tokens[0].text + "'";
    const CommandRow *row = found.row;
    // Set before any argument is read, since WithUsage dereferences the row and prints the word.
    call->row = row;
    call->word = found.word;
    size_t next = 1;
    for (int i = 0; i < row->ArgCount(); ++i) {
        const ArgSpec &arg = row->args[i];
        // An omitted argument still gets a slot, so args[i] keeps matching row->args[i], which
        // Rebase relies on.
        if (next == tokens.size() && arg.optional) {
            call->args.emplace_back();  // left out: 0
            continue;
        }
        if (next == tokens.size()) {
            const std::string what = arg.kind == ArgKind::kVertices ? "x,y vertices" : arg.name;
            return WithUsage(*call, "missing " + what);
        }
        call->args.emplace_back();
        std::string fault = ReadArg(*call, arg, tokens, &next, &call->args.back());
        if (!fault.empty()) return fault;
    }
    if (next < tokens.size()) return WithUsage(*call, "extra argument '" + tokens[next].text + "'");
    return {};
}

}  // namespace

void ParseScript(std::string_view text, const CommandTable &table, std::vector<Call> *calls,
                 std::vector<Diagnostic> *errors) {
    std::vector<Token> tokens;
    std::string fault;
    std::string canvas;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view lineText = text.substr(start, end - start);
        // Moved on before any continue, or a faulty line would be read forever. After a last line
        // without a newline it is size + 1, which ends the loop.
        start = end + 1;
        ++line;
        if (!SplitLine(lineText, &tokens, &fault)) {
            errors->push_back({line, fault});
            continue;
        }
        if (tokens.empty()) continue;
        // "@name" selects the canvas of this line and the unnamed ones after it.
        if (!tokens[0].quoted && tokens[0].text[0] == '@') {
            const std::string name = tokens[0].text.substr(1);
            if (!IsCanvasName(name)) {
                errors->push_back({line, "'" + tokens[0].text +
                                             "' is no canvas name (letters, digits, _ and -)"});
                continue;
            }
            canvas = name;
            tokens.erase(tokens.begin());
            // A line with "@name" alone just switches the canvas for the lines below.
            if (tokens.empty()) continue;
        }
        Call call;
        call.line = line;
        call.canvas = canvas;
        TakeExpected(&tokens, &call);
        fault = ParseLine(tokens, table, &call);
        if (fault.empty())
            calls->push_back(std::move(call));
        else
            errors->push_back({line, fault});
    }
}

}  // namespace draw
