// The command table: one row per library export that scripts can call.
//
// A row names the export, gives it a descriptive alias, lists its script
// arguments in the order of the export's parameters (the handle excepted:
// it is implicit), says what it needs of the canvas and what it changes,
// and holds the few lines that call the export. Adding an export to the
// tool is adding one row to commands.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "peldrin.h"

namespace draw {

enum class ArgKind : uint8_t {
    kNone,      // ends the argument list of a row
    kInt,       // a signed 32-bit integer, decimal or 0x hex
    kColour,    // #RRGGBB or an integer COLORREF
    kVertices,  // one or more x,y words: the export's vertex array and count
    kFactor,    // a decimal number, passed as a double
    kPath,      // a word or a quoted string
};

// What a command needs of the canvas and what it does to the canvas's
// state; the dry pass simulates these before anything runs.
enum class Rule : uint8_t {
    kAnyTime,     // needs no canvas
    kCreates,     // creates the canvas the following lines use
    kMapping,     // needs a canvas; still allowed once AY released the rasters
    kRasters,     // needs a canvas that holds its rasters
    kClears,      // as kRasters; outside mask mode it clears the image
    kSavesImage,  // as kRasters; writes the image out
    kReleases,    // needs a canvas; releases its rasters for good
    kDestroys,    // needs a canvas; ends it
    kBeginsMask,  // needs the rasters and mask mode off; turns it on
    kEndsMask,    // needs the rasters and mask mode on; turns it off
    kMaskPen,     // as kMapping; outside mask mode it does nothing (a warning)
};

struct ArgSpec {
    ArgKind kind;
    const char *name;  // shown in --help and in messages
    // Only trailing arguments may be optional; a script that leaves one
    // out passes 0 (an integer) in its place.
    bool optional = false;
};

constexpr int kMaxArgs = 7;

// One parsed argument; which members hold it depends on the kind.
struct Value {
    int32_t integer = 0;           // kInt; for kVertices the number of pairs
    uint32_t colour = 0;           // kColour, as a COLORREF
    double factor = 0.0;           // kFactor
    std::string text;              // kPath
    std::vector<Vertex> vertices;  // kVertices: the pairs plus one spare slot
};

struct CommandRow;

// One script line, parsed: the row it calls and its arguments, one Value
// per entry of the row's argument list.
struct Call {
    const CommandRow *row = nullptr;
    int line = 0;
    std::vector<Value> args;
    // The canvas the line works on: the name its "@name" (or the last one
    // before it) selected; empty for a script's one unnamed canvas.
    std::string canvas;
    // "= result": what the recorded host saw, which --check compares.
    bool hasExpected = false;
    std::string expected;

    int32_t Int(int i) const { return args[static_cast<size_t>(i)].integer; }
    PeldrinColour Colour(int i) const { return args[static_cast<size_t>(i)].colour; }
    double Factor(int i) const { return args[static_cast<size_t>(i)].factor; }
    const char *Text(int i) const { return args[static_cast<size_t>(i)].text.c_str(); }
    // The array has room for Count(i) + 1 vertices, as AT and AO need.
    Vertex *Vertices(int i) { return args[static_cast<size_t>(i)].vertices.data(); }
    int32_t Count(int i) const { return args[static_cast<size_t>(i)].integer; }
};

// What a command's call works on: the implicit canvas handle and the
// stream that receives the results of query commands.
struct Host {
    PeldrinHandle canvas = nullptr;
    std::ostream *out = nullptr;
    // Set by a call that returns false: what the library reported.
    std::string failure;
};

// Calls the export. Returns false, with host.failure set, when the library
// reports a failure (a null handle from AB, 0 from BF).
using Invoke = bool (*)(Host &host, Call &call);

struct CommandRow {
    const char *name;   // the export's two-letter name
    const char *alias;  // a descriptive name that scripts may use instead
    Rule rule;
    ArgSpec args[kMaxArgs];
    const char *summary;
    Invoke invoke;

    int ArgCount() const {
        int n = 0;
        while (n < kMaxArgs && args[n].kind != ArgKind::kNone) ++n;
        return n;
    }
};

struct CommandTable {
    const CommandRow *rows;
    size_t count;

    const CommandRow *begin() const { return rows; }
    const CommandRow *end() const { return rows + count; }
    // The row whose name or alias is `word`, or null.
    const CommandRow *Find(const std::string &word) const;
};

// The commands that call the library's exports.
const CommandTable &LibraryCommands();
// The tool's own commands on a canvas (digest), found after the library's.
const CommandTable &CanvasCommands();
// The row of either table whose name or alias is `word`, or null.
const CommandRow *FindCommand(const CommandTable &table, const std::string &word);

// "width height", "x,y... width": the arguments as --help and messages show them.
std::string Usage(const CommandRow &row);

}  // namespace draw
