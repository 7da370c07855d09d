// The exported entry points of the recording build. Each records its call
// and calls through to the library's own entry point of the same name.
//
// A call is written after it returns, so that the line can carry what the
// host saw (query results, the canvas's digest after BF), but its
// arguments are taken before, as the host passed them: world units, before
// the drawing calls overwrite the vertex arrays. Calls that a replay could
// not repeat, and that the library ignored (a handle no recorded AB gave,
// drawing after AY, BC outside mask mode), are kept as comments.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "script/digest.h"
#include "exports/entry.h"
#include "script/format.h"
#include "record/inner.h"
#include "record/recorder.h"

using namespace peldrin::record;

// The recording half of each entry point, out of line so that the entry
// itself stays a load, a branch and a call while recording is off.
#define RECORDER [[gnu::noinline]] static

namespace {

// What a call needs of its canvas for a replay to repeat it.
enum class Need { kCanvas, kRasters, kMaskMode };

struct Recorded {
    PeldrinHandle handle = nullptr;
    CanvasInfo info;
    std::string line;
    std::string whyNot;  // set when the call is kept as a comment

    Recorded &Word(const std::string &word) {
        line += ' ';
        line += word;
        return *this;
    }
    Recorded &Int(int32_t value) { return Word(std::to_string(value)); }
    Recorded &Colour(PeldrinColour colour) { return Word(script::FormatColour(colour)); }
    Recorded &Vertices(const Vertex *vertices, int32_t count) {
        if (vertices == nullptr || count <= 0) {
            whyNot = "no vertices";
            return *this;
        }
        return Word(script::FormatVertices(vertices, count));
    }
    // The shortest text that reads back as the same double, by the C++
    // library's own conversion rather than the C runtime's printf, so that
    // every build writes the same digits. Scripts take finite
    // factors only: a NaN zoom does nothing, and an infinite one does what
    // the largest double does, whose product with any scale (at least 3)
    // overflows to infinity just the same.
    Recorded &Factor(double factor) {
        if (std::isnan(factor)) {
            whyNot = "a NaN factor, which does nothing";
            return *this;
        }
        if (std::isinf(factor)) factor = factor < 0 ? -DBL_MAX : DBL_MAX;
        char text[32];
        char *const end = std::to_chars(text, text + sizeof text, factor).ptr;
        return Word(std::string(text, end));
    }
    // Quoted as scripts quote: \" and \\ within.
    Recorded &Path(const char *path) {
        if (path == nullptr || path[0] == '\0') {
            whyNot = "no path";
            return *this;
        }
        std::string quoted = "\"";
        for (const char *p = path; *p != '\0'; ++p) {
            if (*p == '\n' || *p == '\r') {
                whyNot = "a path with a line break";
                return *this;
            }
            if (*p == '"' || *p == '\\') quoted += '\\';
            quoted += *p;
        }
        return Word(quoted + '"');
    }
    Recorded &Result(const std::string &result) { return Word("= " + result); }
    bool Replayable() const { return whyNot.empty(); }
};

std::string Prefix(uint32_t id) { return "@c" + std::to_string(id); }

Recorded Begin(PeldrinHandle handle, const char *name, Need need) {
    Recorded call;
    call.handle = handle;
    call.info = FindCanvas(handle);
    call.line = call.info.id != 0 ? Prefix(call.info.id) + ' ' + name : name;
    if (handle == nullptr)
        call.whyNot = "a null handle";
    else if (call.info.id == 0)
        call.whyNot = "a handle that no recorded AB gave";
    else if (need != Need::kCanvas && call.info.released)
        call.whyNot = "after AY, which released the rasters";
    else if (need == Need::kMaskMode && !call.info.mask)
        call.whyNot = "outside mask mode";
    return call;
}

// The line that checks the canvas's digest as it stands, when a replay
// can take it: the canvas holds its rasters.
std::string DigestCheck(const Recorded &call) {
    if (!call.Replayable() || call.info.released) return {};
    const DibDescriptor *dib = peldrin_inner_AC(call.handle);
    if (dib == nullptr) return {};
    return Prefix(call.info.id) + " digest = " + script::Hex64(script::DibDigest(*dib)) + '\n';
}

void Finish(const Recorded &call, const std::string &after = {}) {
    if (call.Replayable())
        Write(call.line + '\n' + after);
    else
        Write("# " + call.line + " (" + call.whyNot + ")\n");
}

// Runs the recording's part of a call, before or after the library's own
// entry point, which always runs outside it. Memory for a line that cannot
// be had is a failure to write the recording: it stops the recording and
// never reaches the host. Once the recording has stopped, here or in
// another thread, the rest of the call is not recorded.
template <class Part>
void Attempt(Part part) noexcept {
    if (!Active()) return;
    try {
        part();
    } catch (...) {
        Abandon();
    }
}

}  // namespace

RECORDER const char *RecordAA(void) {
    const char *banner = peldrin_inner_AA();
    if (Active()) Attempt([&] { Write(std::string("AA = ") + banner + '\n'); });
    return banner;
}

RECORDER PeldrinHandle RecordAB(int32_t width, int32_t height) {
    PeldrinHandle handle = peldrin_inner_AB(width, height);
    if (!Active()) return handle;
    Attempt([&] {
        const std::string size = std::to_string(width) + ' ' + std::to_string(height);
        if (handle == nullptr)
            Write("# AB " + size + " (gave no canvas)\n");
        else
            Write(Prefix(AddCanvas(handle).id) + " AB " + size + '\n');
    });
    return handle;
}

RECORDER const DibDescriptor *RecordAC(PeldrinHandle handle) {
    const DibDescriptor *dib = peldrin_inner_AC(handle);
    if (!Active()) return dib;
    Attempt([&] {
        Recorded call = Begin(handle, "AC", Need::kCanvas);
        if (dib != nullptr) call.Result(script::FormatDescriptor(*dib));
        Finish(call);
    });
    return dib;
}

// The queries of one integer.
#define RECORD_INT_QUERY(NAME)                                           \
    RECORDER int32_t Record##NAME(PeldrinHandle handle, int32_t value) { \
        const int32_t result = peldrin_inner_##NAME(handle, value);      \
        if (!Active()) return result;                                    \
        Attempt([&] {                                                    \
            Recorded call = Begin(handle, #NAME, Need::kCanvas);         \
            call.Int(value).Result(std::to_string(result));              \
            Finish(call);                                                \
        });                                                              \
        return result;                                                   \
    }
RECORD_INT_QUERY(AD)
RECORD_INT_QUERY(AE)

// The mapping queries, which overwrite the points with their results.
#define RECORD_POINT_QUERY(NAME)                                                        \
    RECORDER void Record##NAME(PeldrinHandle handle, Vertex *vertices, int32_t count) { \
        if (!Active()) return peldrin_inner_##NAME(handle, vertices, count);            \
        Recorded call;                                                                  \
        Attempt([&] {                                                                   \
            call = Begin(handle, #NAME, Need::kCanvas);                                 \
            call.Vertices(vertices, count);                                             \
        });                                                                             \
        peldrin_inner_##NAME(handle, vertices, count);                                  \
        Attempt([&] {                                                                   \
            if (call.Replayable()) call.Result(script::FormatVertices(vertices, count));  \
            Finish(call);                                                               \
        });                                                                             \
    }
RECORD_POINT_QUERY(AF)
RECORD_POINT_QUERY(AG)

// Calls with nothing but the handle.
#define RECORD_PLAIN(NAME, NEED)                                \
    RECORDER void Record##NAME(PeldrinHandle handle) {          \
        if (!Active()) return peldrin_inner_##NAME(handle);     \
        Recorded call;                                          \
        Attempt([&] { call = Begin(handle, #NAME, NEED); });    \
        peldrin_inner_##NAME(handle);                           \
        Attempt([&] { Finish(call); });                         \
    }
RECORD_PLAIN(AH, Need::kRasters)
RECORD_PLAIN(AZ, Need::kRasters)
RECORD_PLAIN(BD, Need::kCanvas)
RECORD_PLAIN(BE, Need::kCanvas)
RECORD_PLAIN(BI, Need::kCanvas)

// The calls below take their words before the library's entry point runs,
// as the host passed them, and write the line after it.
#define RECORD_WORDS(NAME, NEED, WORDS)                                  \
    Recorded call;                                                       \
    Attempt([&] {                                                        \
        call = Begin(handle, #NAME, NEED);                               \
        call WORDS;                                                      \
    })

// Calls of one colour.
#define RECORD_COLOUR(NAME)                                                  \
    RECORDER void Record##NAME(PeldrinHandle handle, PeldrinColour colour) { \
        if (!Active()) return peldrin_inner_##NAME(handle, colour);          \
        RECORD_WORDS(NAME, Need::kRasters, .Colour(colour));                 \
        peldrin_inner_##NAME(handle, colour);                                \
        Attempt([&] { Finish(call); });                                      \
    }
RECORD_COLOUR(AI)
RECORD_COLOUR(BH)

RECORDER PeldrinColour RecordAJ(PeldrinHandle handle) {
    const PeldrinColour colour = peldrin_inner_AJ(handle);
    if (!Active()) return colour;
    Attempt([&] {
        Recorded call = Begin(handle, "AJ", Need::kCanvas);
        call.Result(script::FormatColour(colour));
        Finish(call);
    });
    return colour;
}

// The shapes given as vertex arrays, with their pen sizes. The vertices
// are written down before the library overwrites them.
#define RECORD_VERTEX_SHAPE(NAME)                                                       \
    RECORDER void Record##NAME(PeldrinHandle handle, Vertex *vertices, int32_t count) { \
        if (!Active()) return peldrin_inner_##NAME(handle, vertices, count);            \
        RECORD_WORDS(NAME, Need::kRasters, .Vertices(vertices, count));                 \
        peldrin_inner_##NAME(handle, vertices, count);                                  \
        Attempt([&] { Finish(call); });                                                 \
    }
RECORD_VERTEX_SHAPE(AO)
RECORD_VERTEX_SHAPE(AT)
RECORD_VERTEX_SHAPE(AU)

#define RECORD_ROUND_PEN(NAME)                                                        \
    RECORDER void Record##NAME(PeldrinHandle handle, Vertex *vertices, int32_t count, \
                               int32_t width) {                                       \
        if (!Active()) return peldrin_inner_##NAME(handle, vertices, count, width);   \
        RECORD_WORDS(NAME, Need::kRasters, .Vertices(vertices, count).Int(width));    \
        peldrin_inner_##NAME(handle, vertices, count, width);                         \
        Attempt([&] { Finish(call); });                                               \
    }
RECORD_ROUND_PEN(AK)
RECORD_ROUND_PEN(AP)

#define RECORD_RECT_PEN(NAME)                                                                     \
    RECORDER void Record##NAME(PeldrinHandle handle, Vertex *vertices, int32_t count,             \
                               int32_t penWidth, int32_t penHeight) {                             \
        if (!Active()) return peldrin_inner_##NAME(handle, vertices, count, penWidth, penHeight); \
        RECORD_WORDS(NAME, Need::kRasters, .Vertices(vertices, count).Int(penWidth).Int(penHeight)); \
        peldrin_inner_##NAME(handle, vertices, count, penWidth, penHeight);                       \
        Attempt([&] { Finish(call); });                                                           \
    }
RECORD_RECT_PEN(AL)
RECORD_RECT_PEN(AQ)

// Calls of a number of plain integers: the round shapes (x, y, diameter),
// the rectangles, the window fits, the pan.
#define RECORD_INTS(NAME, NEED, PARAMS, ARGS, WORDS)             \
    RECORDER void Record##NAME(PeldrinHandle handle PARAMS) {    \
        if (!Active()) return peldrin_inner_##NAME(handle ARGS); \
        RECORD_WORDS(NAME, NEED, WORDS);                         \
        peldrin_inner_##NAME(handle ARGS);                       \
        Attempt([&] { Finish(call); });                          \
    }
#define P3 , int32_t a, int32_t b, int32_t c
#define A3 , a, b, c
#define W3 .Int(a).Int(b).Int(c)
#define P4 , int32_t a, int32_t b, int32_t c, int32_t d
#define A4 , a, b, c, d
#define W4 .Int(a).Int(b).Int(c).Int(d)
#define P6 , int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f
#define A6 , a, b, c, d, e, f
#define W6 .Int(a).Int(b).Int(c).Int(d).Int(e).Int(f)
RECORD_INTS(AM, Need::kRasters, P3, A3, W3)
RECORD_INTS(AR, Need::kRasters, P3, A3, W3)
RECORD_INTS(AN, Need::kRasters, P4, A4, W4)
RECORD_INTS(AS, Need::kRasters, P4, A4, W4)
RECORD_INTS(AW, Need::kCanvas, P4, A4, W4)
RECORD_INTS(AX, Need::kCanvas, P6, A6, W6)

RECORDER void RecordBG(PeldrinHandle handle, int32_t axis, int32_t delta) {
    if (!Active()) return peldrin_inner_BG(handle, axis, delta);
    RECORD_WORDS(BG, Need::kCanvas, .Int(axis).Int(delta));
    peldrin_inner_BG(handle, axis, delta);
    Attempt([&] { Finish(call); });
}

RECORDER void RecordAY(PeldrinHandle handle P6) {
    if (!Active()) return peldrin_inner_AY(handle A6);
    RECORD_WORDS(AY, Need::kCanvas, W6);
    peldrin_inner_AY(handle A6);
    Attempt([&] {
        if (call.Replayable()) {
            call.info.released = true;
            call.info.mask = false;
            UpdateCanvas(handle, call.info);
        }
        Finish(call);
    });
}

// The zooms; ZZ's two ignored values are recorded as given.
#define RECORD_ZOOM(NAME)                                                      \
    RECORDER void Record##NAME(PeldrinHandle handle, double factor, int32_t x, \
                               int32_t y) {                                    \
        if (!Active()) return peldrin_inner_##NAME(handle, factor, x, y);      \
        RECORD_WORDS(NAME, Need::kCanvas, .Factor(factor).Int(x).Int(y));      \
        peldrin_inner_##NAME(handle, factor, x, y);                            \
        Attempt([&] { Finish(call); });                                        \
    }
RECORD_ZOOM(AV)
RECORD_ZOOM(ZZ)

// The check comes before the call: afterwards there is no canvas to read.
RECORDER void RecordBA(PeldrinHandle handle) {
    if (!Active()) return peldrin_inner_BA(handle);
    Recorded call;
    std::string check;
    Attempt([&] {
        call = Begin(handle, "BA", Need::kCanvas);
        check = DigestCheck(call);
    });
    peldrin_inner_BA(handle);
    Attempt([&] {
        if (call.Replayable()) {
            RemoveCanvas(handle, call.info.id);
            Write(check + call.line + '\n');
        } else {
            Finish(call);
        }
    });
}

RECORDER void RecordBB(PeldrinHandle handle P4) {
    if (!Active()) return peldrin_inner_BB(handle A4);
    RECORD_WORDS(BB, Need::kRasters, W4);
    peldrin_inner_BB(handle A4);
    Attempt([&] {
        if (call.Replayable()) {
            call.info.mask = true;
            UpdateCanvas(handle, call.info);
        }
        Finish(call);
    });
}

RECORDER void RecordBC(PeldrinHandle handle) {
    if (!Active()) return peldrin_inner_BC(handle);
    Recorded call;
    Attempt([&] { call = Begin(handle, "BC", Need::kMaskMode); });
    peldrin_inner_BC(handle);
    Attempt([&] {
        if (call.Replayable()) {
            call.info.mask = false;
            UpdateCanvas(handle, call.info);
        }
        Finish(call);
    });
}

RECORDER unsigned char RecordBF(PeldrinHandle handle, const char *path) {
    if (!Active()) return peldrin_inner_BF(handle, path);
    RECORD_WORDS(BF, Need::kRasters, .Path(path));
    const unsigned char written = peldrin_inner_BF(handle, path);
    Attempt([&] {
        call.Result(std::to_string(written));
        Finish(call, DigestCheck(call));
    });
    return written;
}

// The entry points: while recording is known to be off, one load and one
// branch before the library's own entry point.
#define PELDRIN_RECORDED(RET, NAME, PARAMS, ARGS)                       \
    PELDRIN_ENTRY RET PELDRIN_CALL NAME PARAMS {                        \
        if (__builtin_expect(MayRecord(), 0)) return Record##NAME ARGS; \
        return peldrin_inner_##NAME ARGS;                               \
    }
// The parameters most entries share: the handle, a vertex array.
#define H PeldrinHandle handle
#define V Vertex *vertices, int32_t count
PELDRIN_RECORDED(const char *, AA, (void), ())
PELDRIN_RECORDED(PeldrinHandle, AB, (int32_t width, int32_t height), (width, height))
PELDRIN_RECORDED(const DibDescriptor *, AC, (H), (handle))
PELDRIN_RECORDED(int32_t, AD, (H, int32_t value), (handle, value))
PELDRIN_RECORDED(int32_t, AE, (H, int32_t value), (handle, value))
PELDRIN_RECORDED(void, AF, (H, V), (handle, vertices, count))
PELDRIN_RECORDED(void, AG, (H, V), (handle, vertices, count))
PELDRIN_RECORDED(void, AH, (H), (handle))
PELDRIN_RECORDED(void, AI, (H, PeldrinColour colour), (handle, colour))
PELDRIN_RECORDED(PeldrinColour, AJ, (H), (handle))
PELDRIN_RECORDED(void, AK, (H, V, int32_t width), (handle, vertices, count, width))
PELDRIN_RECORDED(void, AL, (H, V, int32_t penWidth, int32_t penHeight),
                 (handle, vertices, count, penWidth, penHeight))
PELDRIN_RECORDED(void, AM, (H P3), (handle A3))
PELDRIN_RECORDED(void, AN, (H P4), (handle A4))
PELDRIN_RECORDED(void, AO, (H, V), (handle, vertices, count))
PELDRIN_RECORDED(void, AP, (H, V, int32_t width), (handle, vertices, count, width))
PELDRIN_RECORDED(void, AQ, (H, V, int32_t penWidth, int32_t penHeight),
                 (handle, vertices, count, penWidth, penHeight))
PELDRIN_RECORDED(void, AR, (H P3), (handle A3))
PELDRIN_RECORDED(void, AS, (H P4), (handle A4))
PELDRIN_RECORDED(void, AT, (H, V), (handle, vertices, count))
PELDRIN_RECORDED(void, AU, (H, V), (handle, vertices, count))
PELDRIN_RECORDED(void, AV, (H, double factor, int32_t x, int32_t y), (handle, factor, x, y))
PELDRIN_RECORDED(void, AW, (H P4), (handle A4))
PELDRIN_RECORDED(void, AX, (H P6), (handle A6))
PELDRIN_RECORDED(void, AY, (H P6), (handle A6))
PELDRIN_RECORDED(void, AZ, (H), (handle))
PELDRIN_RECORDED(void, BA, (H), (handle))
PELDRIN_RECORDED(void, BB, (H P4), (handle A4))
PELDRIN_RECORDED(void, BC, (H), (handle))
PELDRIN_RECORDED(void, BD, (H), (handle))
PELDRIN_RECORDED(void, BE, (H), (handle))
PELDRIN_RECORDED(unsigned char, BF, (H, const char *path), (handle, path))
PELDRIN_RECORDED(void, BG, (H, int32_t axis, int32_t delta), (handle, axis, delta))
PELDRIN_RECORDED(void, BH, (H, PeldrinColour colour), (handle, colour))
PELDRIN_RECORDED(void, BI, (H), (handle))
PELDRIN_RECORDED(void, ZZ, (H, double factor, int32_t x, int32_t y), (handle, factor, x, y))
