// Feeds arbitrary text to peldrin-draw's script reader and its dry pass.
// Whatever the text, both must finish and report faults as diagnostics.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "plan.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const script::CommandTable &table = script::LibraryCommands();
    std::vector<script::Call> calls;
    std::vector<script::Diagnostic> errors;
    script::ParseScript(text, table, &calls, &errors);
    for (const script::Diagnostic &d : errors)
        if (d.message.empty()) std::abort();
    // The tool plans only scripts that read cleanly; the plan must still
    // cope with whatever calls the good lines gave.
    for (const bool wantsImage : {false, true}) {
        std::vector<script::Diagnostic> refusals;
        std::vector<script::Diagnostic> warnings;
        const script::Plan plan = script::CheckScript(calls, wantsImage, &refusals, &warnings);
        if (plan.outputAt > calls.size()) std::abort();
    }
    return 0;
}
