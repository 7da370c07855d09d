/*
 * Finds command rows by the words scripts use, and renders rows and calls as text. Label makes the
 * prefix that the warning and refusal methods share.
 */
#include "command_table.h"

#include <cstring>

namespace draw {

Lookup CommandTable::Find(std::string_view word) const {
    for (const CommandRow &row : *this) {
        // The null test must precede the comparison, which would read through the pointer. The
        // match returned is the row's own string, so it does not depend on the caller's word.
        for (const char *name : {row.name, row.alias, row.also})
            if (name != nullptr && word == name) return {&row, name};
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
    // A row named BF called as "x" gives "x (BF)"; called as BF, just "BF".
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

}  // namespace draw
