#include "plan.h"

#include <map>
#include <string>

namespace draw {

namespace {

struct CanvasState {
    int createdAt = 0;     // the line of its AB; 0 before the first AB
    int destroyedAt = 0;   // the line of its BA
    int releasedAt = 0;    // the line of its AY
    int maskAt = 0;        // the line of the BB that began mask mode, while it is on
    bool cleared = false;  // AH has cleared the image since AB
    bool live() const { return createdAt != 0 && destroyedAt == 0; }
};

std::string Line(int line) { return "line " + std::to_string(line); }

// Why `call` may not run in `state`, or an empty string.
std::string Refusal(const Call &call, const CanvasState &state) {
    const std::string name = Label(call);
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
    const Effect effect = call.row->effect;
    if (effect == Effect::kBeginsMask && state.maskAt != 0)
        return name + " while mask mode is on since " + Line(state.maskAt) +
               "; end it with BC first";
    if (effect == Effect::kEndsMask && state.maskAt == 0) return name + " without BB: mask mode is off";
    return {};
}

void Apply(const Call &call, CanvasState *state) {
    switch (call.row->effect) {
        case Effect::kCreates: *state = CanvasState{}; state->createdAt = call.line; break;
        case Effect::kClears: state->cleared = state->cleared || state->maskAt == 0; break;
        case Effect::kReleases: state->releasedAt = call.line; break;
        case Effect::kDestroys: state->destroyedAt = call.line; break;
        case Effect::kBeginsMask: state->maskAt = call.line; break;
        case Effect::kEndsMask: state->maskAt = 0; break;
        case Effect::kNone:
        case Effect::kQuery:
        case Effect::kDraws:
        case Effect::kSetsColour:
        case Effect::kSetsPen:
        case Effect::kSetsBackground:
        case Effect::kFits:
        case Effect::kWritesImage:
        case Effect::kMaskPen: break;
    }
}

constexpr const char *kUncleared = "the image was never cleared with AH, so its pixels are undefined";

// "canvas view: " before the messages about a named canvas.
std::string Named(const std::string &canvas) {
    return canvas.empty() ? std::string() : "canvas " + canvas + ": ";
}

}  // namespace

Plan CheckScript(const std::vector<Call> &calls, bool wantsImage, std::vector<Diagnostic> *errors,
                 std::vector<Diagnostic> *warnings, const std::string &outputCanvas) {
    Plan plan;
    std::map<std::string, CanvasState> states;
    const Notes notes{errors, warnings};
    // The output canvas ends at its BA, or lives to the end of the script.
    // Without a name it is the canvas of the last AB.
    plan.outputAt = calls.size();
    plan.outputCanvas = outputCanvas;
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call &call = calls[i];
        CanvasState &state = states[call.canvas];
        const std::string named = Named(call.canvas);
        const std::string refusal = Refusal(call, state);
        if (!refusal.empty()) {
            errors->push_back({call.line, named + refusal});
            continue;  // a refused call changes nothing
        }
        // Allowed, since a host may call it so; but it is most likely a
        // script that forgot its BB.
        const Effect effect = call.row->effect;
        if (effect == Effect::kMaskPen && state.maskAt == 0)
            warnings->push_back({call.line, named + Label(call) +
                                                " outside mask mode does nothing; BB begins it"});
        if (effect == Effect::kWritesImage && !state.cleared)
            warnings->push_back({call.line, named + Label(call) + " writes an image, but " + kUncleared});
        if (call.row->check != nullptr) call.row->check(call, notes);
        if (effect == Effect::kCreates && (outputCanvas.empty() || call.canvas == outputCanvas)) {
            plan.outputAt = calls.size();
            plan.outputCanvas = call.canvas;
        }
        if (effect == Effect::kDestroys && call.canvas == plan.outputCanvas) plan.outputAt = i;
        Apply(call, &state);
    }
    if (!wantsImage) return plan;
    const CanvasState &state = states[plan.outputCanvas];
    const std::string named = Named(plan.outputCanvas);
    if (state.createdAt == 0)
        errors->push_back({0, outputCanvas.empty()
                                  ? "there is no canvas to write: the script never calls AB"
                                  : "there is no canvas " + outputCanvas + " to write: no AB creates it"});
    else if (state.releasedAt != 0)
        errors->push_back({0, named + "there is no image to write: the " +
                                  (named.empty() ? "last canvas" : "canvas") +
                                  " released its rasters with AY on " + Line(state.releasedAt)});
    else if (!state.cleared)
        warnings->push_back({0, named + "the " + (named.empty() ? "last " : "") + "canvas is written, but " + kUncleared});
    return plan;
}

}  // namespace draw
