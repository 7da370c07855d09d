// The script engine's front door: a script's text in, its canvases drawn,
// and messages, query results and images handed to the host (host.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host.h"
#include "run.h"

namespace script {

struct ScriptSettings {
    RunSettings run;
    // The canvas the output means (--canvas); empty for the last created.
    std::string outputCanvas;
    // Set when the host's output shares standard output with the query
    // results, which then may not run (-o - without --check).
    bool queriesMeetOutput = false;
};

struct ScriptOutcome {
    // 0 done; 1 a library failure or a host that could not take the
    // output; 2 a script refused before anything ran (nothing has), or a
    // warning under WarningMode::kStrict; 3 a failed check.
    int status = 0;
    bool ran = false;          // whether any call ran
    size_t checksPassed = 0;   // under check
};

// Reads the whole script and simulates every canvas's state over it (the
// dry pass); runs it only when nothing was refused, reading it again line
// by line, so that memory stays near the text's size.
ScriptOutcome RunScriptText(std::string_view text, const ScriptSettings &settings, const EngineHost &host);

// A message in the words peldrin-draw prints: "LABEL:LINE: TEXT", with
// "warning: " before the text of a warning.
std::string FormatMessage(const std::string &label, const Message &message);

}  // namespace script
