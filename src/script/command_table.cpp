/*
 * Finds the row that a script word names and builds the texts that help and messages show.
 * Warnings from a running command (Host) and findings of a row's own check (Notes) both start with
 * Label, so they name a call in the same way.
 */
#include "command_table.h"

#include <cstring>

namespace script {

namespace {

// word == name, without measuring every name first: most names differ
// from the word in their first byte, and every line of a script looks
// its command up.
bool Matches(std::string_view word, const char *name) {
    for (size_t i = 0; i < word.size(); ++i)
        if (name[i] == '\0' || name[i] != word[i]) return false;
    // A name that goes on after the word is no match: "save" agrees with the first four bytes of
    // "save-bmp", but '-' stands here instead of the terminator.
    return name[word.size()] == '\0';
}

}  // namespace

Lookup CommandTable::Find(std::string_view word) const {
    for (const CommandRow &row : *this) {
        for (const char *name : {row.name, row.alias, row.also})
            if (name != nullptr && Matches(word, name)) return {&row, name};
    }
    return {};
}

std::string Usage(const CommandRow &row) {
    std::string out;
    for (int i = 0; i < row.ArgCount(); ++i) {
        if (!out.empty()) out += ' ';
        const ArgSpec &arg = row.args[i];
        const std::string name = arg.kind == ArgKind::kVertices ? "x,y..." : arg.name;
        out += arg.optional ? '[' + name + ']' : name;
    }
    return out;
}

std::string Label(const Call &call) {
    const CommandRow &row = *call.row;
    const char *word = call.word != nullptr ? call.word : row.Name();
    // The null test comes first because a command of the tool's own has no export name for strcmp
    // to read.
    if (row.name == nullptr || std::strcmp(word, row.name) == 0) return word;
    return std::string(word) + " (" + row.name + ")";
}

void Host::Warn(const Call &call, const std::string &message) {
    warnings.push_back({call.line, Label(call) + ": " + message});
}

void Notes::Refuse(const Call &call, const std::string &message) const {
    errors->push_back({call.line, Label(call) + ": " + message});
}

void Notes::Warn(const Call &call, const std::string &message) const {
    warnings->push_back({call.line, Label(call) + ": " + message});
}

}  // namespace script
