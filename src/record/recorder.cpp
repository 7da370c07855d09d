/*
 * Decides once per process whether to record, then owns the output file and the table of live
 * canvases. The state leaves kUnknown a single time, for kOn or kOff, and kOn can only fall to
 * kOff. Active() has to run before Write, which does nothing until a file is open. The public
 * functions take the lock themselves, while the helpers expect it held and must not call back into
 * them.
 */
#include "record/recorder.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "record/inner.h"
#include "record/lock.h"

namespace peldrin::record {

std::atomic<int> gRecordState{kUnknown};

namespace {

struct Entry {
    PeldrinHandle handle;
    CanvasInfo info;
};

// Process-wide, as the file is; everything under `lock`.
struct Recording {
    Lock lock;
    std::FILE *file = nullptr;
    std::string path;
    uint32_t lastId = 0;
    std::vector<Entry> canvases;
};

// Constructed on first use, which the language makes safe between threads.
Recording &TheRecording() {
    static Recording recording;
    return recording;
}

// Reports why recording stops, once, and stops it. Called under the lock.
void Stop(Recording &r, const char *what, int error) {
    std::fprintf(stderr, "peldrin: %s the recording '%s': %s; recording stops\n", what,
                 r.path.c_str(), std::strerror(error));
    // The file is null here when opening it failed or memory ran out before that.
    if (r.file != nullptr) std::fclose(r.file);
    r.file = nullptr;
    gRecordState.store(kOff, std::memory_order_release);
}

bool PutAll(std::FILE *file, const std::string &text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

// Under the lock: opens the file the first time.
void Start(Recording &r) {
    // Two threads can both see kUnknown in Active(); the second to get the lock finds the matter
    // settled and leaves. Relaxed order is enough, as the lock orders the two.
    if (gRecordState.load(std::memory_order_relaxed) != kUnknown) return;
    const char *path = std::getenv("PELDRIN_RECORD_FILE");
    if (path == nullptr || path[0] == '\0') {
        gRecordState.store(kOff, std::memory_order_release);
        return;
    }
    r.path = path;
    errno = 0;
    r.file = std::fopen(path, "wb");
    if (r.file == nullptr) {
        Stop(r, "cannot open", errno);
        return;
    }
    // Stored before the header is written, so that a failed write can still turn it to kOff. Other
    // threads' lines wait for the lock, so the header stays first.
    gRecordState.store(kOn, std::memory_order_release);
    errno = 0;
    // The inner AA, since the exported one would try to record itself and wait for the lock held
    // here.
    if (!PutAll(r.file, std::string("# a peldrin-draw script, recorded by ") + peldrin_inner_AA() + "\n"))
        Stop(r, "cannot write", errno);
}

Entry *Find(Recording &r, PeldrinHandle handle) {
    for (Entry &entry : r.canvases)
        if (entry.handle == handle) return &entry;
    return nullptr;
}

}  // namespace

bool Active() {
    const int state = gRecordState.load(std::memory_order_acquire);
    if (state != kUnknown) return state == kOn;
    Recording &r = TheRecording();
    Held held(r.lock);
    try {
        Start(r);
    } catch (...) {
        Stop(r, "cannot open", ENOMEM);
    }
    return gRecordState.load(std::memory_order_relaxed) == kOn;
}

CanvasInfo AddCanvas(PeldrinHandle handle) {
    Recording &r = TheRecording();
    Held held(r.lock);
    CanvasInfo info;
    // Numbers start at 1, as 0 marks an unknown handle, and are not reused: a handle that comes
    // back after @c1 becomes @c2.
    info.id = ++r.lastId;
    // A handle that the host let go of without BA may come back from AB.
    if (Entry *old = Find(r, handle))
        old->info = info;
    else
        r.canvases.push_back({handle, info});
    return info;
}

CanvasInfo FindCanvas(PeldrinHandle handle) {
    Recording &r = TheRecording();
    Held held(r.lock);
    const Entry *entry = handle != nullptr ? Find(r, handle) : nullptr;
    // A copy, since a pointer into the vector could dangle once the lock is released.
    return entry != nullptr ? entry->info : CanvasInfo{};
}

void UpdateCanvas(PeldrinHandle handle, const CanvasInfo &info) {
    Recording &r = TheRecording();
    Held held(r.lock);
    // The caller's info may be stale: if it carries id 1 and the handle now belongs to id 2, the
    // newer canvas keeps its state.
    if (Entry *entry = Find(r, handle); entry != nullptr && entry->info.id == info.id)
        entry->info = info;
}

void RemoveCanvas(PeldrinHandle handle, uint32_t id) {
    Recording &r = TheRecording();
    Held held(r.lock);
    // Only our own entry: another thread's AB may already have the address.
    for (size_t i = 0; i < r.canvases.size(); ++i) {
        if (r.canvases[i].handle == handle && r.canvases[i].info.id == id) {
            // The last entry fills the gap; order is free, as each handle has one entry.
            r.canvases[i] = r.canvases.back();
            r.canvases.pop_back();
            return;
        }
    }
}

void Write(const std::string &lines) {
    Recording &r = TheRecording();
    Held held(r.lock);
    if (r.file == nullptr) return;
    errno = 0;
    // A failure that leaves errno at the zero set above is reported as EIO.
    if (!PutAll(r.file, lines)) Stop(r, "cannot write", errno != 0 ? errno : EIO);
}

void Abandon() noexcept {
    Recording &r = TheRecording();
    Held held(r.lock);
    if (r.file != nullptr) Stop(r, "cannot write", ENOMEM);
}

}  // namespace peldrin::record
