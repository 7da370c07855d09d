/*
 * Makes sequences of library calls out of a stream of choices, runs each call on two builds in
 * step and compares what it returned, the vertices it was given and the canvas memory. Generate
 * lets a Maker pick a call that fits the present state, and Step runs it, up to the first
 * difference. The Maker reads the fast build's canvas and calls its exports to aim the next
 * arguments, so choosing and running must alternate. Replay runs a finished list through the same
 * Step; Shrink replays ever smaller candidates, and Script turns a list into text for
 * peldrin-draw.
 */
#include "sequence.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "canvas/canvas.h"
#include "command_table.h"
#include "factor_cases.h"

namespace diff {

// Given data reads as zeros once it has run out, so a call half made can still be completed. A
// seeded stream makes 64 bits at a time and deals them out as eight bytes, lowest first.
uint8_t Choices::Byte() {
    if (!seeded_) return pos_ < size_ ? data_[pos_++] : 0;
    if (left_ == 0) {
        // splitmix64: every seed gives its own stream.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        bits_ = z ^ (z >> 31);
        left_ = 8;
    }
    --left_;
    const auto b = static_cast<uint8_t>(bits_);
    bits_ >>= 8;
    return b;
}

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// Canvases stay small enough for speed; the tall and wide ones still come.
constexpr int64_t kMaxPixels = int64_t{1} << 20;
constexpr int32_t kMaxVertices = 200;

// Keeps the low 32 bits, so a sum made in 64 bits wraps round instead of overflowing a signed int:
// kMax + 1 becomes kMin.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Compares the first two characters alone, so both names must have at least two.
bool Is(const Call &c, const char *name) { return c.name[0] == name[0] && c.name[1] == name[1]; }

Call Named(const char *name) {
    Call c;
    c.name[0] = name[0];
    c.name[1] = name[1];
    return c;
}

// The script engine's row for the call: which calls take a vertex array
// and which need the rasters (peldrin-draw refuses those after AY) is the
// table's to say.
const script::CommandRow *RowOf(const Call &c) { return script::LibraryCommands().Find(c.name).row; }

// A name without a row in the table counts as taking no vertices.
bool TakesVertices(const Call &c) {
    const script::CommandRow *row = RowOf(c);
    if (row == nullptr) return false;
    for (int i = 0; i < row->ArgCount(); ++i)
        if (row->args[i].kind == script::ArgKind::kVertices) return true;
    return false;
}

bool NeedsRasters(const Call &c) {
    const script::CommandRow *row = RowOf(c);
    return row != nullptr && row->needs == script::Needs::kRasters;
}

// The two builds and the canvas each holds.
struct Pair {
    Library *fast, *plain;
    // Each handle belongs to the build beside it: a to fast, b to plain. Both are null until the
    // first AB, and again after BA.
    PeldrinHandle a = nullptr, b = nullptr;
};

// The last slot of v is the spare one and is not counted. An empty array gives -1, which does no
// harm in RunOne because the calls without vertices don't pass it on.
int32_t Count(const Call &c) { return static_cast<int32_t>(c.v.size()) - 1; }

// What a call gave back, beside what it did to the canvas.
struct Result {
    // Stays empty for the calls that return nothing, so these compare equal here.
    std::string text;
    std::vector<Vertex> v;
};

std::string Text(int64_t v) { return std::to_string(v); }

// Runs one call on one build; the handle follows AB and BA.
Result RunOne(Library &L, PeldrinHandle &h, const Call &c) {
    Result r;
    // The call gets a copy, spare slot included. Both builds thus start from the same vertices,
    // and whatever either writes into them can be compared afterwards.
    r.v = c.v;
    Vertex *v = r.v.data();
    const int32_t n = Count(c);
    const int32_t *a = c.ints;
    const std::string name(c.name);
    if (name == "AA") r.text = L.AA();
    else if (name == "AB") h = L.AB(a[0], a[1]);
    else if (name == "AC") {
        // The block's address differs between two canvases by nature, so the text records just
        // whether it is null.
        const DibDescriptor *d = L.AC(h);
        if (d != nullptr)
            r.text = Text(d->width) + " " + Text(d->height) + " " + Text(d->bitCount) + " " + Text(d->stride) +
                     " " + Text(d->bytesPerPixel) + (d->block == nullptr ? " released" : "");
    }
    else if (name == "AD") r.text = Text(L.AD(h, a[0]));
    else if (name == "AE") r.text = Text(L.AE(h, a[0]));
    else if (name == "AF") L.AF(h, v, n);
    else if (name == "AG") L.AG(h, v, n);
    else if (name == "AH") L.AH(h);
    else if (name == "AI") L.AI(h, static_cast<uint32_t>(a[0]));
    else if (name == "AJ") r.text = Text(L.AJ(h));
    else if (name == "AK") L.AK(h, v, n, a[0]);
    else if (name == "AL") L.AL(h, v, n, a[0], a[1]);
    else if (name == "AM") L.AM(h, a[0], a[1], a[2]);
    else if (name == "AN") L.AN(h, a[0], a[1], a[2], a[3]);
    else if (name == "AO") L.AO(h, v, n);
    else if (name == "AP") L.AP(h, v, n, a[0]);
    else if (name == "AQ") L.AQ(h, v, n, a[0], a[1]);
    else if (name == "AR") L.AR(h, a[0], a[1], a[2]);
    else if (name == "AS") L.AS(h, a[0], a[1], a[2], a[3]);
    else if (name == "AT") L.AT(h, v, n);
    else if (name == "AU") L.AU(h, v, n);
    else if (name == "AV") L.AV(h, c.factor, a[0], a[1]);
    else if (name == "AW") L.AW(h, a[0], a[1], a[2], a[3]);
    else if (name == "AX") L.AX(h, a[0], a[1], a[2], a[3], a[4], a[5]);
    else if (name == "AY") L.AY(h, a[0], a[1], a[2], a[3], a[4], a[5]);
    else if (name == "AZ") L.AZ(h);
    else if (name == "BA") {
        // The handle is cleared along with the canvas, so that the comparison after this call and
        // the final Close don't touch freed memory.
        L.BA(h);
        h = nullptr;
    }
    else if (name == "BB") L.BB(h, a[0], a[1], a[2], a[3]);
    else if (name == "BC") L.BC(h);
    else if (name == "BD") L.BD(h);
    else if (name == "BE") L.BE(h);
    else if (name == "BG") L.BG(h, a[0], a[1]);
    else if (name == "BH") L.BH(h, static_cast<uint32_t>(a[0]));
    else if (name == "BI") L.BI(h);
    else if (name == "ZZ") L.ZZ(h, c.factor, a[0], a[1]);
    return r;
}

// Where the two canvases differ: every field of the record but the
// addresses, and every byte of the image block, the mask and the scratch
// layer. Empty when they are the same.
std::string CanvasDifference(PeldrinHandle ha, PeldrinHandle hb) {
    // Two null handles are equal, as after BA or when both builds refuse a size; one null handle
    // is a difference in itself.
    if ((ha == nullptr) != (hb == nullptr)) return "one build has no canvas";
    if (ha == nullptr) return "";
    // The handle is read as a pointer to the Canvas record of canvas.h, so both builds must lay
    // that record out just as this program does.
    const auto &a = *reinterpret_cast<const peldrin::Canvas *>(ha);
    const auto &b = *reinterpret_cast<const peldrin::Canvas *>(hb);
#define PELDRIN_DIFF_FIELD(f) \
    if (a.f != b.f) return "field " #f ": " + Text(a.f) + " against " + Text(b.f);
    PELDRIN_DIFF_FIELD(zoomDepth)
    PELDRIN_DIFF_FIELD(dib.width)
    PELDRIN_DIFF_FIELD(dib.height)
    PELDRIN_DIFF_FIELD(dib.bitCount)
    PELDRIN_DIFF_FIELD(dib.stride)
    PELDRIN_DIFF_FIELD(dib.bytesPerPixel)
    PELDRIN_DIFF_FIELD(backgroundColour)
    PELDRIN_DIFF_FIELD(originX)
    PELDRIN_DIFF_FIELD(originY)
    PELDRIN_DIFF_FIELD(penScale)
    PELDRIN_DIFF_FIELD(divX)
    PELDRIN_DIFF_FIELD(divY)
    PELDRIN_DIFF_FIELD(height)
    PELDRIN_DIFF_FIELD(width)
    PELDRIN_DIFF_FIELD(lastColumn)
    PELDRIN_DIFF_FIELD(penColour)
    PELDRIN_DIFF_FIELD(paletteUsed)
    PELDRIN_DIFF_FIELD(penWord)
    PELDRIN_DIFF_FIELD(maskMode)
    PELDRIN_DIFF_FIELD(savedPenWord)
    PELDRIN_DIFF_FIELD(maskRect.left)
    PELDRIN_DIFF_FIELD(maskRect.top)
    PELDRIN_DIFF_FIELD(maskRect.right)
    PELDRIN_DIFF_FIELD(maskRect.bottom)
#undef PELDRIN_DIFF_FIELD
    if (std::memcmp(a.zoomHistory, b.zoomHistory, sizeof a.zoomHistory) != 0) return "the zoom record";
    if ((a.dib.block == nullptr) != (b.dib.block == nullptr)) return "one build released the rasters";
    // Without a block there are no layers to read, and the fields have been compared by now.
    if (a.dib.block == nullptr) return "";
    // Between calls the row table holds the image or, in mask mode, the mask.
    if ((a.rowTable[0] == a.dib.bits) != (b.rowTable[0] == b.dib.bits)) return "the layer drawn into";
    // One size serves both canvases, because the dimensions and the stride have already been found
    // equal.
    const size_t layer = peldrin::LayerBytes(a);
    const size_t stride = a.dib.stride;
    const struct {
        const char *name;
        const uint8_t *pa, *pb;
    } layers[] = {{"image", a.dib.bits, b.dib.bits}, {"mask", a.maskBits, b.maskBits},
                  {"scratch layer", a.scratchBits, b.scratchBits}};
    for (const auto &l : layers) {
        // The whole layer is compared at once, and the search byte by byte runs just for a layer
        // known to differ.
        if (std::memcmp(l.pa, l.pb, layer) == 0) continue;
        // The index gives the place: with a stride of 68, byte 205 is column 1 of row 3, since 3 *
        // 68 = 204.
        for (size_t i = 0; i < layer; ++i) {
            if (l.pa[i] != l.pb[i])
                return std::string(l.name) + " byte at column " + Text(static_cast<int64_t>(i % stride)) + ", row " +
                       Text(static_cast<int64_t>(i / stride)) + " from the bottom: " + Text(l.pa[i]) + " against " +
                       Text(l.pb[i]);
        }
    }
    const auto *ba = static_cast<const uint8_t *>(a.dib.block), *bb = static_cast<const uint8_t *>(b.dib.block);
    // The bytes ahead of the pixels: 40 of header, then the palette. The number reported counts
    // from the start of the block, so the first palette byte is 40, not 0.
    for (size_t i = 0; i < static_cast<size_t>(peldrin::kPixelOffset); ++i)
        if (ba[i] != bb[i]) return (i < 40 ? "header byte " : "palette byte ") + Text(static_cast<int64_t>(i));
    // The spare bytes behind the last row are compared as well, so a write past the image shows up
    // if the builds differ in it.
    if (std::memcmp(a.dib.bits + layer, b.dib.bits + layer, peldrin::kBlockSlack) != 0) return "the block's slack";
    return "";
}

// Runs one call on both builds and compares everything it touched.
std::string Step(Pair &pair, const Call &c) {
    // Both builds run the call before anything is compared, so the pair has been through the same
    // calls even when a difference is found.
    const Result ra = RunOne(*pair.fast, pair.a, c);
    const Result rb = RunOne(*pair.plain, pair.b, c);
    if (ra.text != rb.text) return "result " + ra.text + " against " + rb.text;
    // The loop covers the spare slot too, so a value left there by one build and not by the other
    // counts as a difference.
    for (size_t i = 0; i < ra.v.size(); ++i)
        if (ra.v[i].x != rb.v[i].x || ra.v[i].y != rb.v[i].y) return "vertex slot " + Text(static_cast<int64_t>(i));
    return CanvasDifference(pair.a, pair.b);
}

// Each canvas goes back to the build that made it. Null handles are skipped, so this may follow a
// BA in the sequence.
void Close(Pair &pair) {
    if (pair.a != nullptr) pair.fast->BA(pair.a);
    if (pair.b != nullptr) pair.plain->BA(pair.b);
    pair.a = pair.b = nullptr;
}

// The generator: arguments weighted toward the bounds of every range test
// of the fast paths, in device pixels, and toward the ends of the 32-bit
// range in world units.
struct Maker {
    Pair &pair;
    Choices &in;
    // The canvas's size as the fast build's record last gave it. GenerateOn refreshes it after
    // each call, so that points and windows are aimed at the canvas as it now is.
    int32_t width = 5, height = 5;
    // Set by GenerateOn after AY and cleared with a new canvas; while it is set, Next replaces the
    // calls that need the rasters.
    bool released = false;
    Vertex device{0, 0};  // the last point aimed at, in device pixels

    // Valid only while the pair holds a canvas.
    const peldrin::Canvas &Fast() const { return *reinterpret_cast<const peldrin::Canvas *>(pair.a); }

    // Gives the bound or a value up to two on either side: Near(1 << 24) lies between 16777214 and
    // 16777218. The sum is made in 64 bits, so a bound near the end of the range wraps.
    int32_t Near(int32_t bound) { return Wrap(int64_t{bound} + static_cast<int32_t>(in.Below(5)) - 2); }

    // Thirteen of the twenty draws give the ends of the range, values about them or small numbers;
    // the other seven give any 32-bit value.
    int32_t WorldInt() {
        switch (in.Below(20)) {
            case 0: return 0;
            case 1: return 1;
            case 2: return -1;
            case 3: return kMin;
            case 4: return kMax;
            case 5: return kMin + 1;
            case 6: return kMax - 1;
            case 7: return 1000000000;
            case 8: return -1000000000;
            case 9: return Near(1 << 30);
            case 10: return Near(-(1 << 30));
            case 11: return static_cast<int8_t>(in.Byte());
            case 12: return static_cast<int16_t>(in.U16());
            default: return static_cast<int32_t>(in.U32());
        }
    }

    // A device coordinate along an axis of `size` pixels.
    int32_t DeviceCoord(int32_t size) {
        switch (in.Below(18)) {
            case 0: return Near(0);
            case 1: return Near(size);
            // The remainder keeps its sign, so this lands at most 7 pixels to either side of the
            // middle.
            case 2: return size / 2 + static_cast<int8_t>(in.Byte()) % 8;
            case 3: return Near(1 << 24);
            case 4: return Near(-(1 << 24));
            case 5: return Near(1 << 29);
            case 6: return Near(-(1 << 29));
            case 7: return Near(1 << 16);
            case 8: return Near(1 << 25);
            case 9: return Near(-(1 << 25));
            case 10: return static_cast<int16_t>(in.U16());
            case 11: return static_cast<int32_t>(in.U32());
            // The range includes size itself, one past the last pixel.
            default: return static_cast<int32_t>(in.Below(static_cast<uint32_t>(size) + 1));
        }
    }

    // A step between vertices: edge heights and widths at the bounds.
    int32_t DeviceStep() {
        static const int32_t kSteps[] = {0,     1,     2,     3,      127,    128,    255,    256,
                                         257,   1400,  65535, 65536,  65537,  131071, 131072, 131073,
                                         16777215, 16777216, 16777217, 33554432, 536870912};
        // One step in four is 0 to 63, the rest come from the table, and the next byte's low bit
        // turns the sign.
        const int32_t s = in.Below(4) == 0 ? static_cast<int32_t>(in.Below(64)) : kSteps[in.Below(std::size(kSteps))];
        return in.Byte() & 1 ? -s : s;
    }

    // The world point over a device pixel, as the fast build maps it back.
    Vertex WorldOf(Vertex d) {
        // The y axis is turned over: with a height of 48, device row 47 becomes screen row 1. AF
        // converts the vertex in place, and since the result goes into the call's arguments, both
        // builds get the same world point.
        Vertex v{d.x, Wrap(int64_t{height} - d.y)};  // screen rows count from the top
        pair.fast->AF(pair.a, &v, 1);
        return v;
    }

    // A device point far off the canvas, where the crossings of the edges
    // to it go through doubles.
    Vertex FarDevice() {
        const auto far = [this] {
            // The bit set by the second half is one of bits 24 to 30, so the magnitude is at least
            // 1 << 24 whatever the random part holds.
            const uint32_t magnitude = (in.U32() >> in.Below(6)) | (uint32_t{1} << (24 + in.Below(7)));
            // Negating as unsigned is defined for every magnitude, even one with the top bit set.
            return static_cast<int32_t>(in.Byte() & 1 ? 0u - magnitude : magnitude);
        };
        // A third of the points are far off in x alone, a third in y alone and a third in both.
        switch (in.Below(3)) {
            case 0: return {far(), DeviceCoord(height)};
            case 1: return {DeviceCoord(width), far()};
            default: return {far(), far()};
        }
    }

    // With follows set, two draws in seven step from the last aimed point: from (10, 10), steps of
    // 256 and -1 aim at (266, 9). Without it those draws fall through to a fresh point, as there
    // is none to step from.
    Vertex Point(bool follows) {
        switch (in.Below(7)) {
            case 6:
                device = FarDevice();
                return WorldOf(device);
            // A raw world point leaves device alone, so a later step starts from the last point
            // that was aimed in pixels.
            case 0: return {WorldInt(), WorldInt()};
            case 1:
            case 2:
                if (follows) {
                    device = {Wrap(int64_t{device.x} + DeviceStep()), Wrap(int64_t{device.y} + DeviceStep())};
                    return WorldOf(device);
                }
                [[fallthrough]];
            default:
                device = {DeviceCoord(width), DeviceCoord(height)};
                return WorldOf(device);
        }
    }

    int32_t Length() {
        // Diameters about the radii where the circles' and caps' paths
        // change (127, 1400, 46000 pixels) and the recorded walk's room.
        static const int32_t kPixels[] = {0,     1,     2,     3,     4,     5,     6,     253,   254,
                                          255,   256,   257,   2799,  2800,  2801,  2802,  2803,  2894,
                                          2896,  2898,  5600,  91999, 92000, 92001, 92002, 92003, 65536,
                                          131072};
        // One draw in five is any world integer, and one is 0 to 63 pixels. The other three take a
        // size from the table; both kinds of pixel size go through the fast build's AE under the
        // present window.
        switch (in.Below(5)) {
            case 0: return WorldInt();
            case 1: return pair.fast->AE(pair.a, static_cast<int32_t>(in.Below(64)));
            default: return pair.fast->AE(pair.a, kPixels[in.Below(std::size(kPixels))]);
        }
    }

    // The factor, now and then one of the texts that only a correctly
    // rounded reader reads as the nearest double.
    double Factor(std::string &text) {
        if (in.Below(6) == 0) {
            const auto &cases = script::factor_cases::Cases();
            const auto &c = cases[in.Below(static_cast<uint32_t>(cases.size()))];
            // A case that carries a why is passed over, and an ordinary factor is chosen below.
            if (c.why == nullptr) {
                double value;
                // The value comes from the stored bits and not from reading the text here, so the
                // calls made now don't depend on any reader. The text is kept for Script to write
                // out.
                std::memcpy(&value, &c.bits, sizeof value);
                text = c.text;
                return value;
            }
        }
        static const double kFactors[] = {0.5,  2,     0.999, 1.001, 1e300, 1e-300, 0,  -2,
                                          1e10, 10,    0.1,   1,     0.9,   1.1,    -0.5, 4.9e-324};
        // Dividing by 2 to the 30th spreads the factor from 0 to just under 4.
        if (in.Below(4) == 0) return static_cast<double>(in.U32()) / 1073741824.0;
        return kFactors[in.Below(std::size(kFactors))];
    }

    void Vertices(Call &c) {
        int32_t n;
        // Gives 20 to 69 vertices, 60 to 200, or most often 1 to 8. The second range ends at
        // kMaxVertices, which doesn't count the spare slot.
        switch (in.Below(10)) {
            case 0: n = 20 + static_cast<int32_t>(in.Below(50)); break;
            case 1: n = 60 + static_cast<int32_t>(in.Below(kMaxVertices - 59)); break;
            default: n = 1 + static_cast<int32_t>(in.Below(8));
        }
        const uint32_t style = in.Below(6);
        // The crossed shape needs 4 or 5 vertices, one for each entry of rows below, so it
        // overrides the count just drawn.
        if (style == 0) n = 4 + static_cast<int32_t>(in.Below(2));
        c.v.resize(static_cast<size_t>(n) + 1);
        if (style == 0) {
            // A small crossed shape on the canvas, its edges as tall as the
            // canvas allows: the crossings kept four to a row.
            const auto column = [this] { return static_cast<int32_t>(in.Below(static_cast<uint32_t>(width))); };
            const int32_t low = static_cast<int32_t>(in.Below(static_cast<uint32_t>(height) / 8 + 1));
            // Low lies in the bottom eighth of the canvas and high in the top eighth: for a height
            // of 64, low is 0 to 8 and high 55 to 63. The rows go low, high, high, low, so two
            // long edges run between them, and a fifth vertex sits halfway.
            const int32_t high = height - 1 - static_cast<int32_t>(in.Below(static_cast<uint32_t>(height) / 8 + 1));
            const int32_t rows[] = {low, high, high, low, low + (high - low) / 2};
            for (int32_t i = 0; i < n; ++i) {
                device = {column(), rows[i]};
                c.v[static_cast<size_t>(i)] = WorldOf(device);
            }
        } else if (style < 3) {
            // Most on the canvas, a few far off it.
            for (int32_t i = 0; i < n; ++i) {
                if (in.Below(4) == 0) {
                    device = FarDevice();
                } else {
                    device = {static_cast<int32_t>(in.Below(static_cast<uint32_t>(width))),
                              static_cast<int32_t>(in.Below(static_cast<uint32_t>(height)))};
                }
                c.v[static_cast<size_t>(i)] = WorldOf(device);
            }
        } else {
            // The first vertex has no earlier one in this shape, so it may not step from the last
            // point.
            for (int32_t i = 0; i < n; ++i) c.v[static_cast<size_t>(i)] = Point(i > 0);
        }
        // The spare slot holds junk, as a host's might.
        c.v[static_cast<size_t>(n)] = {WorldInt(), WorldInt()};
    }

    Call Create() {
        static const int32_t kWide[] = {1023, 1024, 1025, 2048, 4096, 65532, 65535};
        Call c = Named("AB");
        int32_t w, h;
        // This return comes before the limit on pixels: even 2800 x 2800 is 7,840,000, well over
        // kMaxPixels. One canvas in 128 keeps the cost down.
        if (in.Below(128) == 0) {
            // Room for a whole circle of the radii the recorded walk takes.
            c.ints[0] = c.ints[1] = 2800 + static_cast<int32_t>(in.Below(200));
            return c;
        }
        switch (in.Below(8)) {
            case 0: w = kWide[in.Below(std::size(kWide))]; h = 5 + static_cast<int32_t>(in.Below(40)); break;
            case 1: w = 5 + static_cast<int32_t>(in.Below(12)); h = Near((1 << 17) + 2); break;
            case 2: w = 5 + static_cast<int32_t>(in.Below(40)); h = Near(1 << 16); break;
            case 3: w = 5 + static_cast<int32_t>(in.Below(1200)); h = 5 + static_cast<int32_t>(in.Below(1200)); break;
            // Draws -2 to 5, so that the limits below often decide the size.
            case 4: w = static_cast<int32_t>(in.Below(8)) - 2; h = static_cast<int32_t>(in.Below(8)) - 2; break;
            default: w = 5 + static_cast<int32_t>(in.Below(70)); h = 5 + static_cast<int32_t>(in.Below(70));
        }
        w = std::clamp(w, peldrin::kMinSize, peldrin::kMaxWidth);
        h = std::max(h, peldrin::kMinSize);
        // The width is kept and the height cut: 16 x 131074 is over 1,048,576 pixels, so the
        // height becomes 65536. Clamping the width first keeps the divisor at the smallest size or
        // more.
        if (int64_t{w} * h > kMaxPixels) h = std::max(static_cast<int32_t>(kMaxPixels / w), peldrin::kMinSize);
        c.ints[0] = w;
        c.ints[1] = h;
        return c;
    }

    void Fit(Call &c) {
        int32_t *a = c.ints;
        // Two draws in three put the origin between -1280 and 1270 in steps of ten, with an extent
        // of 1 to 30 times the canvas's size. The third mixes lengths with raw integers, so zero,
        // negative and huge values come up.
        if (in.Below(3) != 0) {
            // A window of a few world units a pixel: then the far device
            // points have world points of their own.
            a[0] = static_cast<int8_t>(in.Byte()) * 10;
            a[1] = static_cast<int8_t>(in.Byte()) * 10;
            // After AY the sizes are the host's, any size at all.
            a[2] = Wrap(int64_t{width} * (1 + in.Below(30)));
            a[3] = Wrap(int64_t{height} * (1 + in.Below(30)));
        } else {
            for (int i = 0; i < 4; ++i) a[i] = in.Below(3) == 0 ? Length() : WorldInt();
        }
    }

    // The next call, fitting the canvas's state as peldrin-draw requires.
    Call Next() {
        // A name listed more than once is drawn that much more often: AO makes up four of the
        // twenty.
        static const char *const kDraw[] = {"AO", "AO", "AO", "AO", "AK", "AK", "AL", "AL", "AP", "AQ", "AM",
                                            "AM", "AR", "AR", "AN", "AS", "AT", "AU", "AU", "AZ"};
        static const char *const kState[] = {"AH", "AI", "AI", "AW", "AW", "AX", "AV", "AV", "ZZ", "BG", "BG",
                                             "BB", "BC", "BD", "BE", "BH", "BI", "AD", "AE", "AF", "AG", "AJ",
                                             "AC", "AA", "AY", "BA"};
        const bool draw = in.Below(3) != 0;
        Call c = Named(draw ? kDraw[in.Below(std::size(kDraw))] : kState[in.Below(std::size(kState))]);
        // Two AYs in three and one BA in two become other calls, since after either of them fewer
        // calls fit until the next canvas.
        if (Is(c, "AY") && in.Below(3) != 0) c = Named("AW");
        if (Is(c, "BA") && in.Below(2) != 0) c = Named("AH");
        // This comes after the two replacements above, so that a name they put in is checked as
        // well. AW and AV stand in once the rasters are gone.
        if (released && NeedsRasters(c)) c = Named(in.Below(2) ? "AW" : "AV");
        // The name is settled from here on; everything below fills in arguments by it.
        if (TakesVertices(c)) Vertices(c);
        int32_t *a = c.ints;
        if (Is(c, "AK") || Is(c, "AP")) a[0] = Length();
        if (Is(c, "AL") || Is(c, "AQ")) {
            a[0] = Length();
            a[1] = Length();
        }
        if (Is(c, "AM") || Is(c, "AR")) {
            const Vertex p = Point(false);
            a[0] = p.x;
            a[1] = p.y;
            a[2] = Length();
        }
        if (Is(c, "AN") || Is(c, "AS") || Is(c, "BB")) {
            // The second corner may step from the first, which gives rectangles whose sides sit at
            // the bounds in kSteps.
            const Vertex p = Point(false), q = Point(true);
            a[0] = p.x;
            a[1] = p.y;
            a[2] = q.x;
            a[3] = q.y;
        }
        if (Is(c, "AI") || Is(c, "BH")) a[0] = static_cast<int32_t>(in.U32());
        if (Is(c, "AD") || Is(c, "AE")) a[0] = in.Below(2) ? WorldInt() : static_cast<int32_t>(in.Below(100000));
        if (Is(c, "AV") || Is(c, "ZZ")) {
            c.factor = Factor(c.factorText);
            // Mostly about a pixel within one of the middle, where zooms are recorded.
            if (in.Below(4) != 0) {
                a[0] = width / 2 + static_cast<int32_t>(in.Below(3)) - 1;
                a[1] = height / 2 + static_cast<int32_t>(in.Below(3)) - 1;
            } else {
                a[0] = WorldInt();
                a[1] = WorldInt();
            }
        }
        if (Is(c, "BG")) {
            a[0] = static_cast<int32_t>(in.Below(3));
            a[1] = in.Below(2) ? DeviceStep() : WorldInt();
        }
        if (Is(c, "AW")) Fit(c);
        if (Is(c, "AX") || Is(c, "AY")) {
            // Half the time the first two arguments match the canvas's own size, otherwise they
            // are any integers.
            a[0] = in.Below(2) ? width : WorldInt();
            a[1] = in.Below(2) ? height : WorldInt();
            for (int i = 2; i < 6; ++i) a[i] = WorldInt();
        }
        return c;
    }
};

// Whether peldrin-draw takes the calls in this order: AB only without a
// canvas, every other call only with one, none that needs the rasters
// after AY.
bool WellFormed(const std::vector<Call> &calls) {
    bool canvas = false, released = false;
    for (const Call &c : calls) {
        if (Is(c, "AB")) {
            if (canvas) return false;
            canvas = true;
            released = false;
            continue;
        }
        // Only AA may come before the first canvas or after BA.
        if (!canvas && !Is(c, "AA")) return false;
        if (released && NeedsRasters(c)) return false;
        if (Is(c, "AY")) released = true;
        // The released flag may stay set here, because AB clears it before any call that needs a
        // canvas can pass.
        if (Is(c, "BA")) canvas = false;
        // At least one vertex must remain besides the spare slot, a rule that Shrink's cuts rely
        // on as well.
        if (TakesVertices(c) && Count(c) < 1) return false;
    }
    return true;
}

}  // namespace

namespace {

Outcome GenerateOn(Pair &pair, Choices &choices, int calls, std::vector<Call> &made) {
    Maker maker{pair, choices};
    // Stops early when the choices run out. The limit counts rounds, and a repeated call is one
    // round, so made can grow longer than calls.
    for (int i = 0; i < calls && !choices.Done(); ++i) {
        Call c;
        // A missing canvas always leads to AB first. That covers the start, a BA and an AB that
        // gave no canvas, and it means made is not empty when the next branch reads its last call.
        if (pair.a == nullptr) {
            c = maker.Create();
            maker.released = false;
        } else if (Is(made.back(), "AB") && choices.Below(4) != 0) {
            // Three times in four a new canvas gets its window straight away, so that most drawing
            // runs with one chosen by Fit.
            c = Named("AW");
            maker.Fit(c);
        } else {
            c = maker.Next();
        }
        // A palette filled, or a zoom pressed to its limit, takes many calls.
        int repeat = 1;
        // One AI or AV in eight runs 20 to 269 times.
        if ((Is(c, "AI") || Is(c, "AV")) && choices.Below(8) == 0) repeat = 20 + static_cast<int>(choices.Below(250));
        for (int k = 0; k < repeat; ++k) {
            // Every repeat changes the value, as the same one again would add nothing new: from
            // 0x10 it goes to 0x010213, then 0x020416.
            if (Is(c, "AI") && k > 0) c.ints[0] = Wrap(int64_t{c.ints[0]} + 0x010203);
            // The call is recorded before it runs, so the one that differs is the last in made,
            // and its index is the size less one.
            made.push_back(c);
            const std::string what = Step(pair, c);
            if (!what.empty()) return {static_cast<int64_t>(made.size()) - 1, what};
        }
        if (Is(c, "AY")) maker.released = true;
        // After BA or a refused AB there is no record to read, and the old size stays until Create
        // has made a new canvas.
        if (pair.a != nullptr) {
            maker.width = maker.Fast().width;
            maker.height = maker.Fast().height;
        }
    }
    // The default outcome stands for no difference: its call is negative, which is what the
    // callers test.
    return {};
}

}  // namespace

// The calls are appended to made, and both canvases are closed whether or not a difference was
// found.
Outcome Generate(Library &fast, Library &plain, Choices &choices, int calls, std::vector<Call> &made) {
    Pair pair{&fast, &plain};
    const Outcome outcome = GenerateOn(pair, choices, calls, made);
    Close(pair);
    return outcome;
}

// Starts without a canvas and closes what is left at the end, so one replay's canvases don't carry
// over into the next. The outcome's call is the index in calls of the first step that differed.
Outcome Replay(Library &fast, Library &plain, const std::vector<Call> &calls) {
    Pair pair{&fast, &plain};
    Outcome outcome;
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string what = Step(pair, calls[i]);
        if (!what.empty()) {
            outcome = {static_cast<int64_t>(i), what};
            break;
        }
    }
    Close(pair);
    return outcome;
}

std::vector<Call> Shrink(Library &fast, Library &plain, std::vector<Call> calls) {
    // Any difference will do, not just the first one found, so the shortened sequence may end in
    // another message. The order is checked first, which also saves running candidates the script
    // tool would refuse.
    auto differs = [&](const std::vector<Call> &candidate) {
        return WellFormed(candidate) && Replay(fast, plain, candidate).call >= 0;
    };
    const Outcome first = Replay(fast, plain, calls);
    // If the replay finds no difference there is nothing to test cuts against, and the calls go
    // back unchanged.
    if (first.call < 0) return calls;
    // Nothing after the first difference is needed to show it.
    calls.resize(static_cast<size_t>(first.call) + 1);
    // Chunks of calls, halving, then single vertices.
    for (size_t chunk = calls.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t at = 0; at + chunk <= calls.size();) {
            std::vector<Call> candidate = calls;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(at),
                            candidate.begin() + static_cast<std::ptrdiff_t>(at + chunk));
            if (!candidate.empty() && differs(candidate)) {
                // The position stays where it is, because the calls behind the removed chunk have
                // moved up into its place.
                calls = std::move(candidate);
            } else {
                at += chunk;
            }
        }
    }
    for (size_t i = 0; i < calls.size(); ++i) {
        if (!TakesVertices(calls[i])) continue;
        // k stops short of the last slot, so the spare one is kept, and more than two slots are
        // required so that one real vertex is left. With four slots, k tries 0 to 2.
        for (size_t k = 0; calls[i].v.size() > 2 && k + 1 < calls[i].v.size();) {
            std::vector<Call> candidate = calls;
            candidate[i].v.erase(candidate[i].v.begin() + static_cast<std::ptrdiff_t>(k));
            if (differs(candidate)) {
                calls = std::move(candidate);
            } else {
                ++k;
            }
        }
    }
    return calls;
}

// Closes a canvas left open at the end, so that the scripts of several sequences can be joined:
// each AB needs the canvas before it gone.
std::vector<Call> Ended(std::vector<Call> calls) {
    bool canvas = false, released = false;
    for (const Call &c : calls) {
        if (Is(c, "AB")) canvas = true, released = false;
        if (Is(c, "AY")) released = true;
        if (Is(c, "BA")) canvas = false;
    }
    if (canvas) {
        // The name di is not an export: RunOne has no branch for it, and Script writes it as
        // digest. It is left out after AY, when the rasters are released.
        if (!released) calls.push_back(Named("di"));
        calls.push_back(Named("BA"));
    }
    return calls;
}

std::string Script(const std::vector<Call> &calls) {
    std::string out;
    for (const Call &c : calls) {
        if (Is(c, "di")) {
            out += "digest\n";
            continue;
        }
        std::string line = c.name;
        auto add = [&line](int64_t v) { line += " " + Text(v); };
        const int32_t *a = c.ints;
        if (TakesVertices(c)) {
            // Count leaves out the spare slot, so its junk stays out of the script.
            for (int32_t i = 0; i < Count(c); ++i) {
                const Vertex &p = c.v[static_cast<size_t>(i)];
                line += " " + Text(p.x) + "," + Text(p.y);
            }
        }
        if (Is(c, "AV") || Is(c, "ZZ")) {
            char text[32];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double. A factor that came with its own text is written in that spelling instead,
            // since how it is read is the point of it.
            const auto end = std::to_chars(text, text + sizeof text, c.factor).ptr;
            line += " " + (c.factorText.empty() ? std::string(text, end) : c.factorText);
            add(a[0]);
            add(a[1]);
        } else if (Is(c, "AI") || Is(c, "BH")) {
            char text[16];
            // The cast to unsigned keeps a minus sign out of the hexadecimal: -1 is written as
            // 0xffffffff.
            const auto end = std::to_chars(text, text + sizeof text, static_cast<uint32_t>(a[0]), 16).ptr;
            line += " 0x" + std::string(text, end);
        } else {
            // Calls not listed here have no numbers of their own, so their line is the name and
            // any vertices. A new export with integer arguments must be added here as well as in
            // RunOne.
            int args = 0;
            if (Is(c, "AB") || Is(c, "AL") || Is(c, "AQ") || Is(c, "BG")) args = 2;
            if (Is(c, "AD") || Is(c, "AE") || Is(c, "AK") || Is(c, "AP")) args = 1;
            if (Is(c, "AM") || Is(c, "AR")) args = 3;
            if (Is(c, "AN") || Is(c, "AS") || Is(c, "AW") || Is(c, "BB")) args = 4;
            if (Is(c, "AX") || Is(c, "AY")) args = 6;
            for (int i = 0; i < args; ++i) add(a[i]);
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace diff
