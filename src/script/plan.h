// The dry pass: every canvas's state simulated over the whole script.
//
// The library validates nothing, so calls it does not allow in the state
// the canvas is in (drawing before AB, after BA or after AY) are refused
// here, before the first call runs. Sequences that the library takes but
// that most likely do not do what the script meant are warned about.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "command_table.h"

namespace script {

struct Plan {
    // The index of the call before which the last canvas is written out
    // (-o, --digest): its BA, or the number of calls when it lives to the end.
    size_t outputAt = 0;
    // The canvas written out: the one named, else the one of the last AB.
    std::string outputCanvas;
};

// What the dry pass knows of the canvas after the calls so far.
struct CanvasState {
    int createdAt = 0;     // the line of its AB; 0 before the first AB
    int destroyedAt = 0;   // the line of its BA
    int releasedAt = 0;    // the line of its AY
    int maskAt = 0;        // the line of the BB that began mask mode, while it is on
    int fitAt = 0;         // the line of the last fit (AW, AX, AY)
    bool cleared = false;  // AH has cleared the image since AB
    int32_t defaultScale = 0;  // the scale of the mapping AB set up
    bool warnedDefaultMapping = false;
    // The colour AI chose that AH then reset, with the two lines, until the
    // pen is set again: drawing meanwhile is in palette index 1.
    int lostColourAt = 0;
    int lostAtClear = 0;
    int colourAt = 0;  // the line of the AI that set the pen, since the last AH
    // The palette as AI fills it (COLORREFs), from AH on; full at 255.
    std::vector<uint32_t> palette;
    int paletteClearedAt = 0;
    bool warnedFullPalette = false;
    uint32_t background = 0;
    bool live() const { return createdAt != 0 && destroyedAt == 0; }
};

// The dry pass, one call at a time.
struct Checker {
    // Set when -o or --digest need the last canvas's image when the script
    // is done with it, and when standard output carries that image while
    // the queries would print there too, so that they may not run.
    bool wantsImage = false;
    bool queriesMeetImage = false;
    std::vector<Diagnostic> *errors = nullptr;
    std::vector<Diagnostic> *warnings = nullptr;
    // --canvas: the canvas -o and --digest mean; empty for the last created.
    std::string outputCanvas;

    // Each canvas's state by its name; "" is a script's one unnamed canvas.
    // Messages about a named canvas begin "canvas NAME: ".
    std::map<std::string, CanvasState> states;
    Plan plan;
    size_t calls = 0;
};

// Checks the next call; refusals go to checker.errors, notes to warnings.
void CheckCall(Checker &checker, const Call &call);
// Checks what the end of the script leaves, and returns the plan.
Plan FinishCheck(Checker &checker);

// The dry pass over calls already read.
Plan CheckScript(const std::vector<Call> &calls, bool wantsImage, std::vector<Diagnostic> *errors,
                 std::vector<Diagnostic> *warnings, const std::string &outputCanvas = {});

}  // namespace script
