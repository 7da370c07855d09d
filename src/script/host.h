// What the script engine hands back to the program that runs a script. The
// engine does no file or console I/O of its own: messages and query results
// come back as records, and images go to the host to be written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "image_format.h"
#include "peldrin.h"

namespace script {

// A note is neither: a count of the messages not shown.
enum class Severity : uint8_t { kError, kWarning, kNote };

// A fault or a warning, in the tool's own words. Line 0 means the script
// as a whole; column 0, that the column is not known.
struct Message {
    int line = 0;
    int column = 0;
    Severity severity = Severity::kError;
    std::string text;
};

// What a query line gave: the command's name (the export's, or the tool
// command's), the canvas it ran on ("" for a script's one unnamed canvas)
// and the result in the script's notation.
struct QueryResult {
    int line = 0;
    std::string canvas;
    std::string name;
    std::string value;
};

struct EngineHost {
    std::function<void(const Message &)> message;
    std::function<void(const QueryResult &)> result;
    // Writes the canvas's image under `path` in `format` (the `save`
    // command); false, with `why` set, when it cannot.
    std::function<bool(PeldrinHandle canvas, const std::string &path, ImageFormat format, std::string *why)>
        saveImage;
    // The output canvas, once the script is done with it (at its BA, or at
    // the end): false when the host could not use it, having said why.
    std::function<bool(PeldrinHandle canvas, const std::string &name)> output;
    // Every canvas, once the script is done with it: just before its BA,
    // or at the end for those still live, before the engine destroys them.
    std::function<void(PeldrinHandle canvas, const std::string &name)> canvasDone;
};

}  // namespace script
