// The recording: every call a host makes becomes one line of a
// peldrin-draw script, in the file that PELDRIN_RECORD_FILE names.
//
// Lines are written whole and flushed one by one, under one lock, so a
// host that crashes leaves a script that is usable up to its last complete
// call, and lines from several threads never mix. Each canvas's lines
// carry its name ("@c1 ..."), so they stay self-contained however the
// lines of different canvases interleave.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "peldrin.h"

namespace peldrin::record {

enum RecordState : int { kUnknown, kOff, kOn };
// Constant-initialised, so that reading it costs no guard.
extern std::atomic<int> gRecordState;

// The entry points' first question, kept to one load and one branch: false
// once recording is known to be off.
inline bool MayRecord() { return gRecordState.load(std::memory_order_relaxed) != kOff; }

// True while recording is on. The first call reads the environment and
// opens the file; with the variable unset or empty, it stays off for good.
bool Active();

// What the recording knows of a canvas: the number in its name and the
// state that decides which of its calls a replay can repeat.
struct CanvasInfo {
    uint32_t id = 0;  // 0: a handle that no recorded AB returned
    bool released = false;
    bool mask = false;
};

// Numbers a new canvas and returns its info.
CanvasInfo AddCanvas(PeldrinHandle handle);
CanvasInfo FindCanvas(PeldrinHandle handle);
// Stores a changed state of a known canvas.
void UpdateCanvas(PeldrinHandle handle, const CanvasInfo &info);
void RemoveCanvas(PeldrinHandle handle, uint32_t id);

// Appends `lines` (each ending in '\n') to the file and flushes it. A
// failure is reported once on standard error, and recording stops.
void Write(const std::string &lines);

// Stops the recording when the memory for a line cannot be had, reported
// as a failure to write, once.
void Abandon() noexcept;

}  // namespace peldrin::record
