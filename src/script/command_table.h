// The command table: one row per command that scripts can call.
//
// Most rows call a library export; some are the tool's own (saving by the
// file's extension). A row names the command, lists its script arguments in
// the order of the export's parameters (the handle excepted: it is
// implicit), says what it needs of the canvas and separately what it does
// to it, may check its own arguments, and holds the few lines that run it.
// Adding a command is adding one row to commands.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "image_format.h"
#include "peldrin.h"

namespace script {

enum class ArgKind : uint8_t {
    kNone,      // ends the argument list of a row
    kInt,       // a signed 32-bit integer, decimal or 0x hex
    kColour,    // #RRGGBB or an integer COLORREF
    kVertices,  // one or more x,y words: the export's vertex array and count
    kFactor,    // a decimal number, passed as a double
    kPath,      // a word or a quoted string
};

// What a command needs of the canvas before it may run. The dry pass
// refuses a call whose need is not met, since the library checks nothing.
enum class Needs : uint8_t {
    kNothing,   // runs with or without a canvas
    kNoCanvas,  // no canvas may be live: the command makes one
    kCanvas,    // a live canvas; its rasters may have been released by AY
    kRasters,   // a live canvas that still holds its rasters
};

// What a command does to the canvas's state, as far as the dry pass
// follows it. Kept apart from Needs: several commands with one need differ
// in what they leave behind.
enum class Effect : uint8_t {
    kNone,            // nothing the dry pass follows (mapping calls, zooms, pans)
    kQuery,           // prints a result on standard output
    kCreates,         // makes the canvas the following lines use
    kClears,          // outside mask mode: clears the image, resets palette and pen
    kDraws,           // marks the current layer with the pen
    kDrawsOrigin,     // marks it in palette index 1, which becomes the pen
    kSetsColour,      // selects a pen colour, taking a palette entry
    kSetsPen,         // selects a pen without a palette entry
    kSetsBackground,  // changes palette entry 0
    kFits,            // sets the mapping from a world window
    kWritesImage,     // writes the image to a file
    kReleases,        // takes a raster size for good and releases the rasters
    kDestroys,        // ends the canvas
    kBeginsMask,      // turns mask mode on (again: takes a new rectangle)
    kEndsMask,        // turns mask mode off; outside it, does nothing
    kMaskPen,         // changes the mask pen; outside mask mode, does nothing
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

// A fault or a warning; line 0 means the script as a whole.
struct Diagnostic {
    int line = 0;
    std::string message;
};

// One script line, parsed: the row it calls, the name it was called by,
// and its arguments, one Value per entry of the row's argument list.
struct Call {
    const CommandRow *row = nullptr;
    const char *word = nullptr;  // the row's name or alias that the line used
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
    const Vertex *Vertices(int i) const { return args[static_cast<size_t>(i)].vertices.data(); }
    int32_t Count(int i) const { return args[static_cast<size_t>(i)].integer; }
};

// What a command's call works on: the implicit canvas handle, the stream
// that receives the results of query commands, and the program's writer
// of images.
struct Host {
    PeldrinHandle canvas = nullptr;
    std::ostream *out = nullptr;
    std::function<bool(PeldrinHandle canvas, const std::string &path, ImageFormat format, std::string *why)>
        saveImage;
    // Set by a call that returns false: what the library reported.
    std::string failure;
    // What a call found out only by asking the library (the scale a fit
    // chose); reported as warnings.
    std::vector<Diagnostic> warnings;

    void Warn(const Call &call, const std::string &message);
};

// Calls the library. Returns false, with host.failure set, when the
// library reports a failure (a null handle from AB, 0 from BF).
using Invoke = bool (*)(Host &host, Call &call);

// Where a row's own checks of its arguments report, in the dry pass.
struct Notes {
    std::vector<Diagnostic> *errors = nullptr;
    std::vector<Diagnostic> *warnings = nullptr;

    void Refuse(const Call &call, const std::string &message) const;
    void Warn(const Call &call, const std::string &message) const;
};

// A row's checks of its arguments beyond their kinds: values the library
// takes but that draw nothing, or a file name the tool cannot write.
using Check = void (*)(const Call &call, const Notes &notes);

struct CommandRow {
    // The library export it calls, or null for a command of the tool's own.
    const char *name;
    // A descriptive name that scripts may use instead; the only name of a
    // command of the tool's own.
    const char *alias;
    // One more name, that of the C names header with dashes, where it
    // differs from the alias; or null.
    const char *also;
    Needs needs;
    Effect effect;
    ArgSpec args[kMaxArgs];
    const char *summary;
    Invoke invoke;
    Check check = nullptr;

    int ArgCount() const {
        int n = 0;
        while (n < kMaxArgs && args[n].kind != ArgKind::kNone) ++n;
        return n;
    }
    // The export's name, or the tool command's alias.
    const char *Name() const { return name != nullptr ? name : alias; }
};

struct Lookup {
    const CommandRow *row = nullptr;
    const char *word = nullptr;  // the name, alias or other name that matched
};

struct CommandTable {
    const CommandRow *rows;
    size_t count;

    const CommandRow *begin() const { return rows; }
    const CommandRow *end() const { return rows + count; }
    // The row one of whose names is `word`; a null row when none is.
    Lookup Find(std::string_view word) const;
};

// Every command scripts can call: the library's exports and the tool's own.
const CommandTable &LibraryCommands();

// "width height", "x,y... width": the arguments as --help and messages show them.
std::string Usage(const CommandRow &row);

// How messages name a call: by the word it used, and by the export too
// when that word was an alias: "line (AU)".
std::string Label(const Call &call);

}  // namespace script
