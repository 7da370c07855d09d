// Drives the exported entry points with byte-chosen calls and arguments.
//
// The input is read as a little program: a canvas size, then up to
// kMaxCalls calls, each an opcode byte followed by the bytes its arguments
// take. Arguments lean toward the values that break arithmetic and
// clipping (0, +-1, the ends of int32, +-1e9, points just inside and
// outside the canvas) and, for the zoom, NaN, infinities and extremes.
// Vertex arrays always have the room the header asks for, and nothing
// more, so any write past it is caught. The sanitizers do most of the
// checking. What they cannot see are writes into a layer's row padding or
// the image block's slack, which are inside the allocations; those bytes
// hold canaries that must survive every call but a clear.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "../support/own_device.h"
#include "byte_reader.h"
#include "canvas/arith.h"
#include "canvas/canvas.h"
#include "peldrin.h"

namespace {

using fuzz::ByteReader;
using peldrin::WrapAdd;

constexpr int kMaxCalls = 64;
constexpr int32_t kMaxVertices = 300;
// Canvases stay small enough for speed; the tall and wide ones still come.
constexpr int64_t kMaxPixels = 1 << 21;

struct Session {
    ByteReader in;
    PeldrinHandle canvas = nullptr;
    // The size asked of AB after its clamping, for the edge values.
    int32_t width = 5;
    int32_t height = 5;
    bool nullNext = false;

    // The handle for the next call: null once in a while.
    PeldrinHandle Handle() {
        if (nullNext) {
            nullNext = false;
            return nullptr;
        }
        return canvas;
    }
};

int32_t CanvasSide(ByteReader &in, bool wide) {
    switch (in.Byte() % 16) {
        case 0: return 0;
        case 1: return -1;
        case 2: return std::numeric_limits<int32_t>::min();
        case 3: return 1 + in.Byte() % 4;
        case 4: return wide ? 30000 : 20480;
        case 5: return wide ? 65532 : 20481;
        case 6: return wide ? 70000 : 30000;
        case 7: return wide ? std::numeric_limits<int32_t>::max() : 32768;
        case 8: return 5 + in.U16() % 2000;
        default: return 5 + in.Byte() % 60;
    }
}

constexpr uint8_t kCanary = 0xA5;

// Calls `at` for every byte of the three layers' row padding and of the
// image block's slack.
template <typename At>
void ForEachGuardByte(PeldrinHandle h, At at) {
    const auto *canvas = reinterpret_cast<const peldrin::Canvas *>(h);
    if (canvas == nullptr || !peldrin::HasRasters(*canvas)) return;
    const size_t stride = canvas->dib.stride;
    const size_t width = static_cast<size_t>(canvas->width);
    const size_t rows = static_cast<size_t>(canvas->height);
    uint8_t *const layers[] = {canvas->dib.bits, canvas->maskBits, canvas->scratchBits};
    for (uint8_t *layer : layers) {
        for (size_t y = 0; y < rows; ++y)
            for (size_t x = width; x < stride; ++x) at(layer[y * stride + x]);
    }
    uint8_t *slack = canvas->dib.bits + stride * rows;
    for (int i = 0; i < peldrin::kBlockSlack; ++i) at(slack[i]);
}

void SetCanaries(PeldrinHandle h) {
    ForEachGuardByte(h, [](uint8_t &b) { b = kCanary; });
}

void CheckCanaries(PeldrinHandle h) {
    ForEachGuardByte(h, [](const uint8_t &b) {
        if (b != kCanary) std::abort();
    });
}

void CreateCanvas(Session &s) {
    CheckCanaries(s.canvas);
    if (s.canvas != nullptr) BA(s.canvas);
    s.canvas = nullptr;
    const uint8_t how = s.in.Byte();
    if (how == 0xff) {
        // Too big for the 32-bit DIB size field: refused before anything
        // is allocated.
        const int32_t h = 65600 + static_cast<int32_t>(s.in.U32() & 0x3fffffff);
        if (AB(std::numeric_limits<int32_t>::max(), h) != nullptr) std::abort();
        return;
    }
    int32_t w = CanvasSide(s.in, true);
    int32_t h = CanvasSide(s.in, false);
    // As AB clamps them, then within the harness's budget.
    w = std::clamp(w, peldrin::kMinSize, peldrin::kMaxWidth);
    h = std::max(h, peldrin::kMinSize);
    if (static_cast<int64_t>(w) * h > kMaxPixels) {
        if (h > w)
            w = std::max(static_cast<int32_t>(kMaxPixels / h), peldrin::kMinSize);
        else
            h = std::max(static_cast<int32_t>(kMaxPixels / w), peldrin::kMinSize);
    }
    s.width = w;
    s.height = h;
    s.canvas = AB(w, h);
    if (s.canvas != nullptr && (s.in.Byte() & 1)) AH(s.canvas);
    SetCanaries(s.canvas);
}

// A screen pixel near an edge or the middle, in one axis of `size`.
int32_t EdgePixel(ByteReader &in, int32_t size) {
    switch (in.Byte() % 12) {
        case 0: return -2;
        case 1: return -1;
        case 2: return 0;
        case 3: return 1;
        case 4: return size - 1;
        case 5: return size;
        case 6: return size + 1;
        case 7: return size / 2;
        case 8: return 32767;
        case 9: return -32768;
        case 10: return 65536;
        default: return static_cast<int16_t>(in.U16());
    }
}

// A world point under a screen pixel near the canvas's edges.
Vertex EdgePoint(Session &s) {
    Vertex v{EdgePixel(s.in, s.width), EdgePixel(s.in, s.height)};
    AF(s.canvas, &v, 1);
    return v;
}

// A world point that maps exactly onto column W or row H, one past the
// last pixel, where a box limited to the canvas must still stop at W - 1
// and H - 1 of every layer, whatever the row padding.
Vertex FarEdgePoint(Session &s) {
    const uint8_t which = s.in.Byte();
    const int32_t along = static_cast<int32_t>(s.in.Byte());
    Vertex v{s.width, 0};  // screen row 0 is device row H
    if (which % 3 == 1) v.y = s.height - along % (s.height + 1);
    if (which % 3 == 2) v.x = along % (s.width + 1);
    AF(s.canvas, &v, 1);
    return v;
}

// A null device of the harness's own, which BF writes in place: the
// system's /dev/null must never be the one a faulty save replaces. Where
// no device can be made, that path names nothing, like the other.
struct OwnNull {
    std::string folder;
    std::string path = "/nonexistent-dir/null";
    OwnNull() {
        std::string pattern = (std::filesystem::temp_directory_path() / "peldrin-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder = pattern;
        if (peldrin_test::MakeDevice(folder + "/null", peldrin_test::Device::kNull)) path = folder + "/null";
    }
    ~OwnNull() {
        if (folder.empty()) return;
        unlink((folder + "/null").c_str());
        rmdir(folder.c_str());
    }
};

const char *NullDevice() {
    static const OwnNull own;
    return own.path.c_str();
}

int32_t Int(Session &s) {
    ByteReader &in = s.in;
    switch (in.Byte() % 24) {
        case 0: return 0;
        case 1: return 1;
        case 2: return -1;
        case 3: return 2;
        case 4: return std::numeric_limits<int32_t>::min();
        case 5: return std::numeric_limits<int32_t>::max();
        case 6: return 1000000000;
        case 7: return -1000000000;
        case 8: return std::numeric_limits<int32_t>::min() + 1;
        case 9: return std::numeric_limits<int32_t>::max() - 1;
        case 10: return static_cast<int8_t>(in.Byte());
        case 11: return static_cast<int16_t>(in.U16());
        case 12: return EdgePoint(s).x;
        case 13: return EdgePoint(s).y;
        // Lengths of a few pixels, and of many.
        case 14: return AE(s.canvas, static_cast<int8_t>(in.Byte()));
        case 15: return AE(s.canvas, static_cast<int16_t>(in.U16()));
        case 16: return 1 << 30;
        case 17: return -(1 << 30);
        case 18: {
            static const int32_t kSizes[] = {20480, 20479, 32767, 32768, 65532, 65535, 65536, 3, 5, 6};
            return kSizes[in.Byte() % 10];
        }
        default: return static_cast<int32_t>(in.U32());
    }
}

double Factor(ByteReader &in) {
    switch (in.Byte() % 18) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return std::numeric_limits<double>::infinity();
        case 2: return -std::numeric_limits<double>::infinity();
        case 3: return 0.0;
        case 4: return -0.0;
        case 5: return 1.0;
        case 6: return 2.0;
        case 7: return 0.5;
        case 8: return 1e300;
        case 9: return 1e-300;
        case 10: return -2.0;
        case 11: return std::numeric_limits<double>::denorm_min();
        case 12: return 1e10;
        case 13: return 0.999;
        case 14: return 1.001;
        case 15: return -1e300;
        default: return in.Double();
    }
}

int32_t Count(ByteReader &in) {
    switch (in.Byte() % 16) {
        case 9: return -1;
        case 10: return std::numeric_limits<int32_t>::min();
        case 11: return 20 + in.Byte() % 21;
        case 12: return 100 + in.Byte() % (kMaxVertices - 99);
        default: return in.Byte() % 9;
    }
}

// A vertex array with exactly the room the header asks for: count + 1
// slots (one at least, for the counts that draw nothing).
std::vector<Vertex> Vertices(Session &s, int32_t count) {
    const int32_t n = count > 0 ? count : 0;
    std::vector<Vertex> v(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i < n; ++i) {
        switch (s.in.Byte() % 5) {
            case 0: v[static_cast<size_t>(i)] = EdgePoint(s); break;
            case 4: v[static_cast<size_t>(i)] = FarEdgePoint(s); break;
            // A short step from the previous vertex.
            case 1:
                if (i > 0) {
                    const Vertex &prev = v[static_cast<size_t>(i) - 1];
                    const int32_t dx = static_cast<int8_t>(s.in.Byte()) * 1000;
                    const int32_t dy = static_cast<int8_t>(s.in.Byte()) * 1000;
                    v[static_cast<size_t>(i)] = Vertex{WrapAdd(prev.x, dx), WrapAdd(prev.y, dy)};
                    break;
                }
                [[fallthrough]];
            default: v[static_cast<size_t>(i)] = Vertex{Int(s), Int(s)};
        }
    }
    // The spare slot holds junk, as a host's might.
    v[static_cast<size_t>(n)] = Vertex{Int(s), Int(s)};
    return v;
}

// The descriptor must describe memory the host may read in full.
void TouchDescriptor(PeldrinHandle h) {
    const DibDescriptor *d = AC(h);
    if (d == nullptr || d->block == nullptr || d->height <= 0) return;
    const volatile unsigned char *bits = d->bits;
    const size_t last = static_cast<size_t>(d->stride) * static_cast<size_t>(d->height) - 1;
    (void)bits[0];
    (void)bits[last];
}

void Polyline(Session &s, int op) {
    const int32_t count = Count(s.in);
    std::vector<Vertex> v = Vertices(s, count);
    PeldrinHandle h = s.Handle();
    switch (op) {
        case 0: AK(h, v.data(), count, Int(s)); break;
        case 1: { const int32_t w = Int(s); AL(h, v.data(), count, w, Int(s)); break; }
        case 2: AO(h, v.data(), count); break;
        case 3: AP(h, v.data(), count, Int(s)); break;
        case 4: { const int32_t w = Int(s); AQ(h, v.data(), count, w, Int(s)); break; }
        case 5: AT(h, v.data(), count); break;
        case 6: AU(h, v.data(), count); break;
        case 7: AF(h, v.data(), count); break;
        default: AG(h, v.data(), count); break;
    }
}

void Step(Session &s) {
    const int op = s.in.Byte() % 41;
    if (op == 0) {
        CreateCanvas(s);
        return;
    }
    if (s.canvas == nullptr && op != 35) {
        // Most calls want a canvas; without one they all see null.
        s.nullNext = true;
    }
    switch (op) {
        case 1: TouchDescriptor(s.Handle()); break;
        case 2: (void)AD(s.Handle(), Int(s)); break;
        case 3: (void)AE(s.Handle(), Int(s)); break;
        case 4: Polyline(s, 7); break;
        case 5: Polyline(s, 8); break;
        case 6:
            // A clear may wipe the padding of the layer it clears.
            AH(s.Handle());
            SetCanaries(s.canvas);
            break;
        case 7: AI(s.Handle(), s.in.U32()); break;
        case 8: (void)AJ(s.Handle()); break;
        case 9: Polyline(s, 0); break;
        case 10: Polyline(s, 1); break;
        case 11: { const int32_t x = Int(s), y = Int(s); AM(s.Handle(), x, y, Int(s)); break; }
        case 12: {
            const int32_t x1 = Int(s), y1 = Int(s), x2 = Int(s);
            AN(s.Handle(), x1, y1, x2, Int(s));
            break;
        }
        case 13: Polyline(s, 2); break;
        case 14: Polyline(s, 3); break;
        case 15: Polyline(s, 4); break;
        case 16: { const int32_t x = Int(s), y = Int(s); AR(s.Handle(), x, y, Int(s)); break; }
        case 17: {
            const int32_t x1 = Int(s), y1 = Int(s), x2 = Int(s);
            AS(s.Handle(), x1, y1, x2, Int(s));
            break;
        }
        case 18: Polyline(s, 5); break;
        case 19: Polyline(s, 6); break;
        case 20:
        case 36: {
            const double f = Factor(s.in);
            // Mostly about a pixel near the middle, where zooms are recorded.
            int32_t x, y;
            if (s.in.Byte() & 1) {
                x = s.width / 2 + static_cast<int8_t>(s.in.Byte()) % 3;
                y = s.height / 2 + static_cast<int8_t>(s.in.Byte()) % 3;
            } else {
                x = Int(s);
                y = Int(s);
            }
            AV(s.Handle(), f, x, y);
            break;
        }
        case 21: {
            const int32_t x0 = Int(s), y0 = Int(s), ww = Int(s);
            AW(s.Handle(), x0, y0, ww, Int(s));
            break;
        }
        case 22:
        case 23: {
            CheckCanaries(s.canvas);
            const int32_t rw = Int(s), rh = Int(s), x0 = Int(s), y0 = Int(s), ww = Int(s);
            const int32_t wh = Int(s);
            if (op == 22)
                AX(s.Handle(), rw, rh, x0, y0, ww, wh);
            else
                AY(s.Handle(), rw, rh, x0, y0, ww, wh);
            break;
        }
        case 24: AZ(s.Handle()); break;
        case 25: {
            CheckCanaries(s.canvas);
            PeldrinHandle h = s.Handle();
            BA(h);
            if (h == s.canvas) s.canvas = nullptr;
            break;
        }
        case 26: {
            const int32_t l = Int(s), t = Int(s), r = Int(s);
            BB(s.Handle(), l, t, r, Int(s));
            break;
        }
        case 27: BC(s.Handle()); break;
        case 28: BD(s.Handle()); break;
        case 29: BE(s.Handle()); break;
        case 30: {
            const char *const paths[] = {NullDevice(), "/nonexistent-dir/x.bmp", nullptr};
            (void)BF(s.Handle(), paths[s.in.Byte() % 3]);
            break;
        }
        case 31: { const int32_t axis = Int(s); BG(s.Handle(), axis, Int(s)); break; }
        case 32: BH(s.Handle(), s.in.U32()); break;
        case 33: BI(s.Handle()); break;
        case 34: {
            const double f = Factor(s.in);
            const int32_t x = Int(s);
            ZZ(s.Handle(), f, x, Int(s));
            break;
        }
        case 35: (void)AA(); break;
        case 37: s.nullNext = true; break;
        // Runs that a handful of calls cannot reach: a full palette, and a
        // zoom record past its 40 views.
        case 38: {
            const int n = s.in.Byte() + 200;
            const uint32_t base = s.in.U32();
            PeldrinHandle h = s.Handle();
            for (int i = 0; i < n; ++i) AI(h, base + static_cast<uint32_t>(i) * 0x010203u);
            break;
        }
        case 39: {
            const int n = s.in.Byte() % 64;
            const double f = Factor(s.in);
            PeldrinHandle h = s.Handle();
            for (int i = 0; i < n; ++i) AV(h, f, s.width / 2, s.height / 2);
            break;
        }
        default: TouchDescriptor(s.canvas); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Session s{ByteReader(data, size)};
    CreateCanvas(s);
    for (int i = 0; i < kMaxCalls && !s.in.Done(); ++i) Step(s);
    TouchDescriptor(s.canvas);
    CheckCanaries(s.canvas);
    BA(s.canvas);
    return 0;
}
