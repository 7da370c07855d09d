// The C interface of peldrin_script.h over the script engine: the run
// keeps every record the engine hands back, and copies of the images.
#include "peldrin_script.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "command_table.h"
#include "digest.h"
#include "engine.h"

namespace {

// Owns copies of all it describes, because the canvas it was taken from may be destroyed while the
// run is still going.
struct Image {
    std::string name, format, digest;
    int32_t width = 0, height = 0, stride = 0;
    std::vector<unsigned char> dib;
};

// The canvas's DIB block as it stands, or nothing once AY released it.
Image Snapshot(PeldrinHandle canvas, const std::string &name, const char *format) {
    Image image;
    image.name = name;
    image.format = format;
    const DibDescriptor *d = AC(canvas);
    if (d == nullptr) return image;
    image.width = d->width;
    image.height = d->height;
    image.stride = d->stride;
    if (d->block == nullptr) return image;
    // Stride and height are widened before the multiplication, so the product is not held to 32
    // bits where size_t is wider. A stride of 104 and a height of 50 copy 1064 + 5200 = 6264 bytes
    // from the start of the block.
    const size_t size = 1064 + static_cast<size_t>(d->stride) * static_cast<size_t>(d->height);
    const auto *block = static_cast<const unsigned char *>(d->block);
    image.dib.assign(block, block + size);
    image.digest = script::Hex64(script::DibDigest(*d));
    return image;
}

// Copies nothing: the pointers reach into `image`, which must neither move nor change while the
// view is in use. Even moving a std::string can invalidate c_str(), as short text is commonly
// stored inside the object itself.
PeldrinScriptImage View(const Image &image) {
    return {image.name.c_str(), image.format.c_str(), image.width,
            image.height,       image.stride,         image.dib.empty() ? nullptr : image.dib.data(),
            image.dib.size(),   image.digest.c_str()};
}

}  // namespace

struct PeldrinScriptRun {
    int32_t status = 0;
    size_t checksPassed = 0;
    std::vector<Image> canvases, saves;
    std::vector<script::Message> messages;
    std::vector<script::QueryResult> results;
    // The C views, made once the run is over and the records no longer move.
    std::vector<PeldrinScriptImage> canvasViews, saveViews;
    std::vector<PeldrinScriptMessage> messageViews;
    std::vector<PeldrinScriptResult> resultViews;
};

namespace {

void Run(PeldrinScriptRun &run, const char *text, size_t length, unsigned flags) {
    script::ScriptSettings settings;
    settings.run.check = (flags & PELDRIN_SCRIPT_CHECK) != 0;
    // Strict is tested first, so it wins when both flags are set.
    settings.run.warnings = (flags & PELDRIN_SCRIPT_STRICT) != 0  ? script::WarningMode::kStrict
                            : (flags & PELDRIN_SCRIPT_QUIET) != 0 ? script::WarningMode::kQuiet
                                                                  : script::WarningMode::kShow;
    script::EngineHost host;
    host.message = [&run](const script::Message &m) { run.messages.push_back(m); };
    host.result = [&run](const script::QueryResult &r) { run.results.push_back(r); };
    // Saves land in memory: the path becomes the record's name, and true reports the save as done.
    // The format is only a label, since Snapshot stores the same raw DIB bytes for "png" and
    // "bmp".
    host.saveImage = [&run](PeldrinHandle canvas, const std::string &path, script::ImageFormat format,
                            std::string *) {
        run.saves.push_back(Snapshot(canvas, path, format == script::ImageFormat::kPng ? "png" : "bmp"));
        return true;
    };
    // RunCall and FinishRun call this just before the canvas is destroyed, so its block has to be
    // copied here.
    host.canvasDone = [&run](PeldrinHandle canvas, const std::string &name) {
        run.canvases.push_back(Snapshot(canvas, name, "dib"));
    };
    // A null text runs as an empty script, whatever length came with it.
    const script::ScriptOutcome outcome =
        script::RunScriptText(std::string_view(text != nullptr ? text : "", text != nullptr ? length : 0),
                              settings, host);
    run.status = outcome.status;
    run.checksPassed = outcome.checksPassed;
    // Views come last because push_back may reallocate a list and move its records, leaving
    // earlier pointers dangling. Each view has the index of its record.
    for (const Image &image : run.canvases) run.canvasViews.push_back(View(image));
    for (const Image &image : run.saves) run.saveViews.push_back(View(image));
    for (const script::Message &m : run.messages)
        run.messageViews.push_back({m.line, m.column, static_cast<int32_t>(m.severity), m.text.c_str()});
    for (const script::QueryResult &r : run.results)
        run.resultViews.push_back({r.line, r.canvas.c_str(), r.name.c_str(), r.value.c_str()});
}

// The index is unsigned, so one comparison covers the whole range: with 3 entries, 2 gives the
// last and 3 gives null.
template <typename T>
const T *At(const std::vector<T> &list, size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

extern "C" {

PELDRIN_SCRIPT_API PeldrinScriptRun *PELDRIN_SCRIPT_CALL peldrin_script_run(const char *text, size_t length,
                                                                            unsigned flags) {
    // No exception may leave for a C caller; the only one is a lack of memory.
    PeldrinScriptRun *run = nullptr;
    // A script that fails still returns a run, with its status and messages; null comes only from
    // an exception. If `new` itself throws, `run` is still null and the delete does nothing.
    try {
        run = new PeldrinScriptRun;
        Run(*run, text, length, flags);
        return run;
    } catch (...) {
        delete run;
        return nullptr;
    }
}

// Null reads as 0, which is also the status of a successful run, so a caller has to test the
// pointer first.
PELDRIN_SCRIPT_API int32_t PELDRIN_SCRIPT_CALL peldrin_script_status(const PeldrinScriptRun *run) {
    return run != nullptr ? run->status : 0;
}

PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_checks_passed(const PeldrinScriptRun *run) {
    return run != nullptr ? run->checksPassed : 0;
}

PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_canvas_count(const PeldrinScriptRun *run) {
    return run != nullptr ? run->canvasViews.size() : 0;
}

PELDRIN_SCRIPT_API const PeldrinScriptImage *PELDRIN_SCRIPT_CALL peldrin_script_canvas(const PeldrinScriptRun *run,
                                                                                      size_t i) {
    return run != nullptr ? At(run->canvasViews, i) : nullptr;
}

PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_save_count(const PeldrinScriptRun *run) {
    return run != nullptr ? run->saveViews.size() : 0;
}

PELDRIN_SCRIPT_API const PeldrinScriptImage *PELDRIN_SCRIPT_CALL peldrin_script_save(const PeldrinScriptRun *run,
                                                                                    size_t i) {
    return run != nullptr ? At(run->saveViews, i) : nullptr;
}

PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_message_count(const PeldrinScriptRun *run) {
    return run != nullptr ? run->messageViews.size() : 0;
}

PELDRIN_SCRIPT_API const PeldrinScriptMessage *PELDRIN_SCRIPT_CALL
peldrin_script_message(const PeldrinScriptRun *run, size_t i) {
    return run != nullptr ? At(run->messageViews, i) : nullptr;
}

// Calls that print nothing, such as BF, add no result, so an index here is not a call's position
// in the script.
PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_result_count(const PeldrinScriptRun *run) {
    return run != nullptr ? run->resultViews.size() : 0;
}

PELDRIN_SCRIPT_API const PeldrinScriptResult *PELDRIN_SCRIPT_CALL peldrin_script_result(const PeldrinScriptRun *run,
                                                                                       size_t i) {
    return run != nullptr ? At(run->resultViews, i) : nullptr;
}

namespace {

// The table's rows as C records, made once.
struct Commands {
    std::vector<std::string> usages;
    std::vector<PeldrinScriptCommand> rows;

    // All usage texts are stored before the first row points into them, since a growing vector
    // would move the strings. Both loops walk the table in the same order, which pairs usages[i]
    // with its row.
    Commands() {
        const script::CommandTable &table = script::LibraryCommands();
        for (const script::CommandRow &row : table) usages.push_back(script::Usage(row));
        size_t i = 0;
        for (const script::CommandRow &row : table)
            rows.push_back({row.name, row.alias, row.also, usages[i++].c_str(), row.summary});
    }
};

// Initialised once even when several threads call, and never deleted, so the rows outlive any run.
// A failed first attempt is kept as null and not retried.
const Commands *TheCommands() {
    // Made at the first call; a lack of memory then leaves the list empty.
    static const Commands *const commands = []() -> const Commands * {
        try {
            return new Commands;
        } catch (...) {
            return nullptr;
        }
    }();
    return commands;
}

}  // namespace

PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_command_count(void) {
    const Commands *commands = TheCommands();
    return commands != nullptr ? commands->rows.size() : 0;
}

PELDRIN_SCRIPT_API const PeldrinScriptCommand *PELDRIN_SCRIPT_CALL peldrin_script_command(size_t i) {
    const Commands *commands = TheCommands();
    return commands != nullptr ? At(commands->rows, i) : nullptr;
}

// Ends the life of the pointers the accessors gave for this run; null is accepted, as delete
// ignores it.
PELDRIN_SCRIPT_API void PELDRIN_SCRIPT_CALL peldrin_script_free(PeldrinScriptRun *run) { delete run; }

}  // extern "C"
