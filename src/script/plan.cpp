#include "plan.h"

#include <map>
#include <string>

#include "format.h"
#include "library_limits.h"

namespace script {

namespace {

constexpr size_t kFullPalette = kPaletteColours;

// The scale AB starts with: its sizes as it takes them, fitted to a window
// of kCreateWindow units each way.
int32_t DefaultScale(int32_t width, int32_t height) {
    const int32_t w = width < kLeastSize ? kLeastSize : (width > kMostWidth ? kMostWidth : width);
    const int32_t h = height < kLeastSize ? kLeastSize : height;
    const int32_t s = kCreateWindow / w > kCreateWindow / h ? kCreateWindow / w : kCreateWindow / h;
    return s < kLeastFitScale ? kLeastFitScale : (s > kMostScale ? kMostScale : s);
}

std::string Line(int line) { return "line " + std::to_string(line); }

// "canvas view: " before the messages about a named canvas.
std::string Named(const std::string &canvas) {
    return canvas.empty() ? std::string() : "canvas " + canvas + ": ";
}

// Why `call` may not run in `state`, or an empty string.
std::string Refusal(Checker &checker, const Call &call) {
    const CanvasState &state = checker.states[call.canvas];
    const std::string name = Named(call.canvas) + Label(call);
    if (checker.queriesMeetImage && call.row->effect == Effect::kQuery)
        return name + " prints to standard output, which holds the image (-o -)";
    switch (call.row->needs) {
        case Needs::kNothing: return {};
        case Needs::kNoCanvas:
            if (state.live())
                return name + " while the canvas of " + Line(state.createdAt) +
                       " is live; end it with BA first";
            return {};
        case Needs::kCanvas:
        case Needs::kRasters: break;
    }
    if (state.createdAt == 0) return name + " before AB: there is no canvas yet";
    if (state.destroyedAt != 0)
        return name + " after BA on " + Line(state.destroyedAt) + ": the canvas is gone";
    if (call.row->needs == Needs::kRasters && state.releasedAt != 0)
        return name + " after AY on " + Line(state.releasedAt) + ": the canvas has no rasters";
    return {};
}

// Creation leaves the image blank, but a script that writes one it never
// cleared most likely forgot AH.
constexpr const char *kUncleared =
    "the image was never cleared with AH: where nothing was drawn it is still blank, palette index 0";

void Warn(const Checker &checker, const Call &call, const std::string &message) {
    checker.warnings->push_back({call.line, Named(call.canvas) + Label(call) + " " + message});
}

void SetColour(Checker &checker, const Call &call) {
    CanvasState &s = checker.states[call.canvas];
    // In mask mode AI does nothing: BB has fixed the pen that BC lays on.
    if (s.maskAt != 0) return;
    s.lostColourAt = 0;
    s.colourAt = call.line;
    const uint32_t colour = call.Colour(0) & 0xFFFFFFu;
    for (uint32_t entry : s.palette)
        if (entry == colour) return;
    if (s.palette.size() < kFullPalette) {
        s.palette.push_back(colour);
        return;
    }
    if (s.warnedFullPalette) return;
    s.warnedFullPalette = true;
    Warn(checker, call,
         "finds the palette full (" + std::to_string(kFullPalette) + " entries since " +
             (s.paletteClearedAt != 0 ? "AH on " + Line(s.paletteClearedAt) : std::string("AB")) +
             "), so " + FormatColour(colour) +
             " and every further new colour draw in palette index 1 (white)");
}

void Draw(Checker &checker, const Call &call) {
    CanvasState &s = checker.states[call.canvas];
    if (s.fitAt == 0 && !s.warnedDefaultMapping) {
        s.warnedDefaultMapping = true;
        Warn(checker, call,
             "draws before any fit (AW, AX): with the mapping that AB set up, world (0, 0) is "
             "the bottom-left pixel and a pixel is " + std::to_string(s.defaultScale) + " world units");
    }
    // The origin's cross is drawn in palette index 1 whatever the pen, and
    // leaves index 1 the pen.
    if (call.row->effect == Effect::kDrawsOrigin) s.lostColourAt = 0;
    if (s.lostColourAt != 0 && s.maskAt == 0) {
        Warn(checker, call,
             "draws in palette index 1 (white): AH on " + Line(s.lostAtClear) +
                 " reset the pen that AI chose on " + Line(s.lostColourAt) + "; choose it again after AH");
        s.lostColourAt = 0;
    }
}

void Apply(Checker &checker, const Call &call) {
    CanvasState &s = checker.states[call.canvas];
    switch (call.row->effect) {
        case Effect::kCreates:
            s = CanvasState{};
            s.createdAt = call.line;
            s.defaultScale = DefaultScale(call.Int(0), call.Int(1));
            break;
        case Effect::kClears:
            // In mask mode AH clears the mask, and the pen it resets is the
            // mask pen.
            if (s.maskAt != 0) break;
            s.cleared = true;
            if (s.colourAt != 0) {
                s.lostColourAt = s.colourAt;
                s.lostAtClear = call.line;
            }
            s.colourAt = 0;
            s.palette.assign({s.background, 0xFFFFFFu});
            s.paletteClearedAt = call.line;
            s.warnedFullPalette = false;
            break;
        case Effect::kDraws:
        case Effect::kDrawsOrigin: Draw(checker, call); break;
        case Effect::kSetsColour: SetColour(checker, call); break;
        case Effect::kSetsPen:
            if (s.maskAt == 0) s.lostColourAt = 0;
            break;
        case Effect::kSetsBackground:
            s.background = call.Colour(0) & 0xFFFFFFu;
            if (!s.palette.empty()) s.palette[0] = s.background;
            break;
        case Effect::kFits: s.fitAt = call.line; break;
        case Effect::kWritesImage:
            if (!s.cleared) Warn(checker, call, std::string("writes an image, but ") + kUncleared);
            break;
        case Effect::kReleases:
            s.releasedAt = call.line;
            s.fitAt = call.line;
            break;
        case Effect::kDestroys:
            if (s.maskAt != 0)
                Warn(checker, call,
                     "ends the canvas in the mask mode that BB began on " + Line(s.maskAt) +
                         ": what was drawn into the mask never reaches the image; BC lays it on");
            s.destroyedAt = call.line;
            break;
        case Effect::kBeginsMask:
            // The library takes a second BB: it clears the new rectangle and
            // keeps the pen the first one saved.
            if (s.maskAt != 0) {
                Warn(checker, call,
                     "while mask mode is on since " + Line(s.maskAt) +
                         " takes and clears a new rectangle; the pen saved then stays");
                break;
            }
            s.maskAt = call.line;
            break;
        case Effect::kEndsMask:
            if (s.maskAt == 0) {
                Warn(checker, call, "outside mask mode does nothing; BB begins it");
                break;
            }
            s.maskAt = 0;
            break;
        case Effect::kMaskPen:
            if (s.maskAt == 0) Warn(checker, call, "outside mask mode does nothing; BB begins it");
            break;
        case Effect::kNone:
        case Effect::kQuery: break;
    }
}

}  // namespace

void CheckCall(Checker &checker, const Call &call) {
    const size_t index = checker.calls++;
    const std::string refusal = Refusal(checker, call);
    if (!refusal.empty()) {
        checker.errors->push_back({call.line, refusal});
        return;  // a refused call changes nothing
    }
    if (call.row->check != nullptr) call.row->check(call, Notes{checker.errors, checker.warnings});
    // The output canvas ends at its BA, or lives to the end of the script.
    // Unless one is named, it is the canvas of the last AB.
    if (call.row->effect == Effect::kCreates &&
        (checker.outputCanvas.empty() || call.canvas == checker.outputCanvas)) {
        checker.plan.outputAt = SIZE_MAX;
        checker.plan.outputCanvas = call.canvas;
    }
    if (call.row->effect == Effect::kDestroys && call.canvas == checker.plan.outputCanvas)
        checker.plan.outputAt = index;
    Apply(checker, call);
}

Plan FinishCheck(Checker &checker) {
    for (const auto &[canvas, state] : checker.states)
        if (state.live() && state.maskAt != 0)
            checker.warnings->push_back(
                {0, Named(canvas) + "the script ends in the mask mode that BB began on " +
                        Line(state.maskAt) +
                        ": what was drawn into the mask never reaches the image; BC lays it on"});
    if (checker.plan.outputCanvas.empty()) checker.plan.outputCanvas = checker.outputCanvas;
    const CanvasState &s = checker.states[checker.plan.outputCanvas];
    if (checker.plan.outputAt == SIZE_MAX || s.createdAt == 0) checker.plan.outputAt = checker.calls;
    if (!checker.wantsImage) return checker.plan;
    const std::string named = Named(checker.plan.outputCanvas);
    const std::string which = named.empty() ? "the last canvas" : "the canvas";
    if (s.createdAt == 0)
        checker.errors->push_back({0, checker.outputCanvas.empty()
                                          ? "there is no canvas to write: the script never calls AB"
                                          : "there is no canvas " + checker.outputCanvas +
                                                " to write: no AB creates it"});
    else if (s.releasedAt != 0)
        checker.errors->push_back({0, named + "there is no image to write: " + which +
                                          " released its rasters with AY on " + Line(s.releasedAt)});
    else if (!s.cleared)
        checker.warnings->push_back({0, named + which + " is written, but " + kUncleared});
    return checker.plan;
}

Plan CheckScript(const std::vector<Call> &calls, bool wantsImage, std::vector<Diagnostic> *errors,
                 std::vector<Diagnostic> *warnings, const std::string &outputCanvas) {
    Checker checker;
    checker.outputCanvas = outputCanvas;
    checker.wantsImage = wantsImage;
    checker.errors = errors;
    checker.warnings = warnings;
    for (const Call &call : calls) CheckCall(checker, call);
    return FinishCheck(checker);
}

}  // namespace script
