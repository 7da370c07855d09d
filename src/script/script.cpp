#include "script.h"

#include <cstdint>

#include "format.h"
#include "values.h"

namespace script {

namespace {

// "create (AB): height '4294967296' is out of range"
std::string Refusal(const Call &call, const ArgSpec &arg, const Token &token, const char *why) {
    return Label(call) + ": " + arg.name + " " + QuoteWord(token.text) + " " + why;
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
    const Token &token = tokens[*next];
    value->integer = 0;
    value->colour = 0;
    value->factor = 0.0;
    value->text.clear();
    value->vertices.clear();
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
        case ArgKind::kVertices: {
            // The list runs over every following word that holds a comma.
            while (*next < tokens.size() && !tokens[*next].quoted && !tokens[*next].hash &&
                   tokens[*next].text.find(',') != std::string::npos) {
                Vertex vertex{0, 0};
                if (const char *bad = ParseVertex(tokens[*next].text, &vertex))
                    return Refusal(call, {arg.kind, "vertex"}, tokens[*next], bad);
                value->vertices.push_back(vertex);
                ++*next;
            }
            if (value->vertices.empty())
                return Refusal(call, arg, token, "are not x,y pairs; give at least one vertex");
            if (value->vertices.size() >= static_cast<size_t>(INT32_MAX))
                return WithUsage(call, "too many vertices");
            value->integer = static_cast<int32_t>(value->vertices.size());
            // The spare slot that AT and AO write the closing vertex into.
            value->vertices.push_back(Vertex{0, 0});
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
    call->hasExpected = false;
    call->expected.clear();
    for (size_t i = 0; i < tokens->size(); ++i) {
        if ((*tokens)[i].quoted || (*tokens)[i].text != "=") continue;
        call->hasExpected = true;
        for (size_t j = i + 1; j < tokens->size(); ++j) {
            if (j > i + 1) call->expected += ' ';
            call->expected += (*tokens)[j].text;
        }
        tokens->resize(i);
        return;
    }
}

// Parses one line's words into `call`; returns the message of its fault,
// or an empty string.
std::string ParseLine(std::vector<Token> &tokens, bool comment, const CommandTable &table,
                      Call *call) {
    const Lookup found = table.Find(tokens[0].text);
    if (found.row == nullptr || tokens[0].quoted)
        return "unknown command " + QuoteWord(tokens[0].text);
    const CommandRow *row = found.row;
    call->row = row;
    call->word = found.word;
    const int count = row->ArgCount();
    call->args.resize(static_cast<size_t>(count));
    size_t next = 1;
    // `comment`: a '#' word cut the line short, which a message about a
    // missing argument then explains.
    for (int i = 0; i < count; ++i) {
        const ArgSpec &arg = row->args[i];
        Value &value = call->args[static_cast<size_t>(i)];
        // Only a colour argument may open with '#': anywhere else the word
        // starts a comment, as a '#' word always does.
        if (next < tokens.size() && tokens[next].hash && arg.kind != ArgKind::kColour) {
            tokens.resize(next);
            comment = true;
        }
        if (next == tokens.size() && arg.optional) {
            value = Value{};  // left out: 0
            continue;
        }
        if (next == tokens.size()) {
            const std::string what = arg.kind == ArgKind::kVertices ? "x,y vertices" : arg.name;
            return WithUsage(*call, "missing " + what +
                                        (comment ? "; a word that opens with '#' starts a comment "
                                                   "(quote a path that does)"
                                                 : ""));
        }
        std::string fault = ReadArg(*call, arg, tokens, &next, &value);
        if (!fault.empty()) return fault;
    }
    if (next < tokens.size() && tokens[next].hash) tokens.resize(next);
    if (next < tokens.size())
        return WithUsage(*call, "extra argument " + QuoteWord(tokens[next].text));
    return {};
}

}  // namespace

ScriptCursor StartScript(std::string_view text) {
    ScriptCursor cursor;
    cursor.text = text;
    // A byte-order mark, as some editors write at the start of UTF-8 text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") cursor.next = 3;
    return cursor;
}

ReadResult ReadCall(ScriptCursor &cursor, const CommandTable &table, Call *call,
                    Diagnostic *fault) {
    const std::string_view text = cursor.text;
    std::string message;
    while (cursor.next < text.size()) {
        size_t end = text.find('\n', cursor.next);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view lineText = text.substr(cursor.next, end - cursor.next);
        cursor.next = end + 1;
        ++cursor.line;
        bool comment = false;
        if (!SplitLine(lineText, &cursor.tokens, &message, &comment)) {
            *fault = {cursor.line, message};
            return ReadResult::kFault;
        }
        if (cursor.tokens.empty()) continue;
        // "@name" selects the canvas of this line and the unnamed ones after it.
        std::vector<Token> &tokens = cursor.tokens;
        if (!tokens[0].quoted && tokens[0].text[0] == '@') {
            const std::string name = tokens[0].text.substr(1);
            if (!IsCanvasName(name)) {
                *fault = {cursor.line, QuoteWord(tokens[0].text) +
                                           " is no canvas name (letters, digits, _ and -)"};
                return ReadResult::kFault;
            }
            cursor.canvas = name;
            tokens.erase(tokens.begin());
            if (tokens.empty()) continue;
        }
        call->line = cursor.line;
        call->canvas = cursor.canvas;
        TakeExpected(&tokens, call);
        if (tokens.empty()) {
            *fault = {cursor.line, "'=' without a command before it"};
            return ReadResult::kFault;
        }
        message = ParseLine(cursor.tokens, comment, table, call);
        if (message.empty()) return ReadResult::kCall;
        *fault = {cursor.line, message};
        return ReadResult::kFault;
    }
    return ReadResult::kEnd;
}

void ParseScript(std::string_view text, const CommandTable &table, std::vector<Call> *calls,
                 std::vector<Diagnostic> *errors) {
    ScriptCursor cursor = StartScript(text);
    Call call;
    Diagnostic fault;
    while (true) {
        const ReadResult result = ReadCall(cursor, table, &call, &fault);
        if (result == ReadResult::kEnd) return;
        if (result == ReadResult::kCall) {
            calls->push_back(call);
        } else {
            errors->push_back(fault);
        }
    }
}

}  // namespace script
