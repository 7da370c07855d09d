#include "command_table.h"

namespace draw {

const CommandRow *CommandTable::Find(const std::string &word) const {
    for (const CommandRow &row : *this)
        if (word == row.name || word == row.alias) return &row;
    return nullptr;
}

const CommandRow *FindCommand(const CommandTable &table, const std::string &word) {
    const CommandRow *row = table.Find(word);
    return row != nullptr ? row : CanvasCommands().Find(word);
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

}  // namespace draw
