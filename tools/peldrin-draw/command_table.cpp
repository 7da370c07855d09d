#include "command_table.h"

namespace draw {

const CommandRow *CommandTable::Find(const std::string &word) const {
    for (const CommandRow &row : *this)
        if (word == row.name || word == row.alias) return &row;
    return nullptr;
}

std::string Usage(const CommandRow &row) {
    std::string out;
    for (int i = 0; i < row.ArgCount(); ++i) {
        if (!out.empty()) out += ' ';
        out += row.args[i].kind == ArgKind::kVertices ? "x,y..." : row.args[i].name;
    }
    return out;
}

}  // namespace draw
