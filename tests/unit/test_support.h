// Small fixtures shared by the unit tests: an owning canvas or handle,
// pixel sets and ASCII pictures for failure messages, and canaries in the
// row padding and the block's slack that catch writes outside the drawn
// area.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/mapping.h"
#include "canvas/palette.h"
#include "peldrin.h"

namespace peldrin::test {

struct CanvasDeleter {
    void operator()(Canvas *canvas) const { DestroyCanvas(canvas); }
};
using CanvasPtr = std::unique_ptr<Canvas, CanvasDeleter>;

// A canvas made and destroyed through the exports, as a host holds one.
struct HandleDeleter {
    void operator()(PeldrinCanvas *handle) const { BA(handle); }
};
using HandlePtr = std::unique_ptr<PeldrinCanvas, HandleDeleter>;

// A fresh folder of the test's own under the system's temporary folder,
// removed with all it holds at the end, so that runs side by side and
// leftovers of old runs cannot meet.
class ScratchFolder {
public:
    ScratchFolder() {
        const std::string pattern = (std::filesystem::temp_directory_path() / "peldrin-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr) path_ = name.data();
        EXPECT_FALSE(path_.empty()) << "no scratch folder";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

using Pixel = std::pair<int, int>;  // (x, y), y counted from the bottom row
using PixelSet = std::set<Pixel>;

constexpr uint8_t kCanary = 0xA5;

// The three layers, which share one stride and so one row padding.
inline std::vector<uint8_t *> Layers(const Canvas &canvas) {
    return {canvas.dib.bits, canvas.maskBits, canvas.scratchBits};
}

// Canaries into every layer's row padding and the image block's slack, for
// CanariesIntact to check.
inline void PutCanaries(Canvas &canvas) {
    for (uint8_t *bits : Layers(canvas))
        for (int y = 0; y < canvas.height; ++y)
            for (int x = canvas.width; x < canvas.dib.stride; ++x)
                bits[static_cast<size_t>(y) * canvas.dib.stride + x] = kCanary;
    std::memset(canvas.dib.bits + LayerBytes(canvas), kCanary, kBlockSlack);
}

// A canvas whose layers are cleared, whose mapping is the identity (scale 1,
// origin 0) and whose padding and slack hold canaries.
inline CanvasPtr MakeCanvas(int width, int height) {
    CanvasPtr canvas(CreateCanvas(width, height));
    if (!canvas) return canvas;
    ClearCanvas(*canvas);
    std::memset(canvas->maskBits, 0, LayerBytes(*canvas));
    std::memset(canvas->scratchBits, 0, LayerBytes(*canvas));
    SetScale(*canvas, 1);
    canvas->originX = 0;
    canvas->originY = 0;
    PutCanaries(*canvas);
    return canvas;
}

inline bool PaddingIntact(const Canvas &canvas, const uint8_t *bits) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = canvas.width; x < canvas.dib.stride; ++x)
            if (bits[static_cast<size_t>(y) * canvas.dib.stride + x] != kCanary) return false;
    return true;
}

// The image's padding and the block's slack hold their canaries.
inline bool CanariesIntact(const Canvas &canvas) {
    if (!PaddingIntact(canvas, canvas.dib.bits)) return false;
    for (int i = 0; i < kBlockSlack; ++i)
        if (canvas.dib.bits[LayerBytes(canvas) + i] != kCanary) return false;
    return true;
}

// And so does the padding of the mask and scratch layers, for code that
// draws into them (a mask clear may wipe the mask's).
inline bool EveryLayerCanariesIntact(const Canvas &canvas) {
    return CanariesIntact(canvas) && PaddingIntact(canvas, canvas.maskBits) &&
           PaddingIntact(canvas, canvas.scratchBits);
}

// The two canvases' images, padding and slack hold the same bytes: a fast
// path and its plain twin wrote exactly the same, and nothing outside.
inline ::testing::AssertionResult SameImageBytes(const Canvas &a, const Canvas &b) {
    const size_t size = LayerBytes(a) + kBlockSlack;
    if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "sizes differ";
    if (std::memcmp(a.dib.bits, b.dib.bits, size) == 0) return ::testing::AssertionSuccess();
    size_t i = 0;
    while (a.dib.bits[i] == b.dib.bits[i]) ++i;
    return ::testing::AssertionFailure()
           << "first difference at row " << i / a.dib.stride << ", byte " << i % a.dib.stride;
}

// Every span row set to `value`, one that the code under test never stores,
// so that what it wrote, or that it wrote nothing, shows.
inline void ScribbleSpanRows(Canvas &canvas, SpanRow value) {
    for (int y = 0; y < canvas.height; ++y) canvas.spanRows[y] = value;
}
inline bool SpanRowsHold(const Canvas &canvas, SpanRow value) {
    for (int y = 0; y < canvas.height; ++y)
        if (canvas.spanRows[y].start != value.start || canvas.spanRows[y].end != value.end)
            return false;
    return true;
}

// The pixels of a layer that are not 0.
inline PixelSet SetPixels(const Canvas &canvas, RowTable rows) {
    PixelSet out;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (rows[y][x] != 0) out.insert({x, y});
    return out;
}
inline PixelSet SetPixels(const Canvas &canvas) { return SetPixels(canvas, canvas.rowTable); }
// The image's non-zero pixels as a host sees them, through the descriptor.
inline PixelSet SetPixels(const DibDescriptor &dib) {
    PixelSet out;
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x)
            if (dib.bits[y * dib.stride + x] != 0) out.insert({x, y});
    return out;
}

// Rows from the top, '#' for a pixel in the set, '.' otherwise; with a
// second set, '+' marks pixels only in the first and '-' only in the second.
inline std::string Picture(int width, int height, const PixelSet &a, const PixelSet *b = nullptr) {
    std::ostringstream out;
    for (int y = height - 1; y >= 0; --y) {
        out << (y < 10 ? " " : "") << y << ' ';
        for (int x = 0; x < width; ++x) {
            const bool inA = a.count({x, y}) != 0;
            const bool inB = b != nullptr && b->count({x, y}) != 0;
            char c = inA ? '#' : '.';
            if (b != nullptr) c = inA && inB ? '#' : inA ? '+' : inB ? '-' : '.';
            out << c;
        }
        out << '\n';
    }
    return out.str();
}

inline ::testing::AssertionResult SamePixels(const Canvas &canvas, const PixelSet &expected) {
    const PixelSet actual = SetPixels(canvas);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "'+' expected only, '-' drawn only:\n"
           << Picture(canvas.width, canvas.height, expected, &actual);
}

inline PixelSet Pixels(std::initializer_list<Pixel> list) { return PixelSet(list); }

// Pixels given as horizontal runs: row y, columns x0 through x1.
struct Run {
    int y, x0, x1;
};
inline PixelSet Runs(std::initializer_list<Run> runs) {
    PixelSet out;
    for (const Run &r : runs)
        for (int x = r.x0; x <= r.x1; ++x) out.insert({x, r.y});
    return out;
}

// Pixels given as filled boxes, corners inclusive; a crossed box is empty.
struct Box {
    int x1, y1, x2, y2;
};
inline PixelSet Boxes(std::initializer_list<Box> boxes) {
    PixelSet out;
    for (const Box &b : boxes)
        for (int y = b.y1; y <= b.y2; ++y)
            for (int x = b.x1; x <= b.x2; ++x) out.insert({x, y});
    return out;
}

}  // namespace peldrin::test
