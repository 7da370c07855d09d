// Palette and pen colour through the exports: what the host sees in the DIB.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas/bytes.h"
#include "canvas/canvas.h"
#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

// Each test gets its own 20 by 10 canvas, driven through the handle and inspected in two ways: the
// DIB the host sees and the record behind the handle.
class Palette : public ::testing::Test {
protected:
    HandlePtr handle{AB(20, 10)};
    PeldrinHandle h() const { return handle.get(); }
    // The handle is the address of the Canvas itself, which lets tests read penWord and
    // paletteUsed directly.
    Canvas &record() const { return *reinterpret_cast<Canvas *>(handle.get()); }
    // The colour table follows the 40-byte bitmap header.
    const uint8_t *palette() const { return static_cast<const uint8_t *>(AC(h())->header) + 40; }
    // Entries are stored blue, green, red, zero, so the little-endian value is 0x00RRGGBB, with
    // red and blue swapped against a COLORREF: 0x00FF0000 given to BH reads back here as
    // 0x000000FF.
    uint32_t entry(int i) const { return LoadLE32(palette() + 4 * i); }
    uint32_t penIndex() const { return PenIndex(record()); }
};

TEST_F(Palette, FreshCanvas) {
    // The requested colour starts black although the pen draws index 1, white: the two are
    // separate state.
    EXPECT_EQ(AJ(h()), 0u);
    EXPECT_EQ(record().penWord, 0x01010101u);
    EXPECT_EQ(record().paletteUsed, 2);
    EXPECT_EQ(entry(0), 0u);
    EXPECT_EQ(entry(1), 0x00FFFFFFu);
    for (int i = 2; i < 256; ++i) ASSERT_EQ(entry(i), 0u) << i;
}

TEST_F(Palette, SelectingColours) {
    struct Step {
        uint32_t colour;      // COLORREF given to AI
        uint32_t index;       // PenIndex selected
        int32_t used;         // paletteUsed after
        uint32_t readBack;    // AJ
    } steps[] = {
        {0x000000FF, 2, 3, 0x000000FF},   // red appended as bytes 00 00 FF 00
        {0xAB0000FF, 2, 3, 0x000000FF},   // the top byte is ignored
        {0x00FFFFFF, 1, 3, 0x00FFFFFF},   // white is entry 1
        {0x00000000, 0, 3, 0x00000000},   // black background is entry 0
        {0x00FF0000, 3, 4, 0x00FF0000},   // blue appended
        {0x000000FF, 2, 4, 0x000000FF},   // found again
    };
    // The steps share one canvas and depend on their order: the last finds red only because the
    // first appended it.
    for (const Step &s : steps) {
        AI(h(), s.colour);
        EXPECT_EQ(penIndex(), s.index) << std::hex << s.colour;
        EXPECT_EQ(record().penWord, s.index * 0x01010101u);
        EXPECT_EQ(record().paletteUsed, s.used);
        EXPECT_EQ(AJ(h()), s.readBack);
    }
    const uint8_t red[4] = {0x00, 0x00, 0xFF, 0x00};
    const uint8_t blue[4] = {0xFF, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(palette() + 8, red, 4), 0);
    EXPECT_EQ(std::memcmp(palette() + 12, blue, 4), 0);
}

TEST_F(Palette, FullPaletteFallsBackToWhite) {
    // Entries 0 and 1 are taken, so 253 new colours fill 2 to 254 and the last gets 252 + 2 = 254.
    for (uint32_t i = 0; i < 253; ++i) AI(h(), 0x00010000u + i);
    EXPECT_EQ(record().paletteUsed, 255);
    EXPECT_EQ(penIndex(), 254u);
    uint8_t before[1024];
    std::memcpy(before, palette(), sizeof before);

    // With 255 entries used, a new colour leaves the table alone and draws with white, yet AJ
    // still reports the colour asked for.
    AI(h(), 0x00123456);
    EXPECT_EQ(penIndex(), 1u);
    EXPECT_EQ(record().paletteUsed, 255);
    EXPECT_EQ(AJ(h()), 0x00123456u);
    EXPECT_EQ(std::memcmp(before, palette(), sizeof before), 0);
    EXPECT_EQ(entry(255), 0u);

    AI(h(), 0x00010000u + 7);  // already there: still found
    EXPECT_EQ(penIndex(), 9u);
}

TEST_F(Palette, ClearResetsLayerPaletteAndPen) {
    BH(h(), 0x00FF0000);  // blue background
    AI(h(), 0x000000FF);
    AI(h(), 0x0000FF00);
    const DibDescriptor *dib = AC(h());
    std::memset(dib->bits, 0x77, static_cast<size_t>(dib->stride) * dib->height);
    AH(h());
    for (size_t i = 0; i < static_cast<size_t>(dib->stride) * dib->height; ++i)
        ASSERT_EQ(dib->bits[i], 0) << "byte " << i << ", padding included";
    EXPECT_EQ(entry(0), 0x000000FFu);  // stored blue first
    EXPECT_EQ(entry(1), 0x00FFFFFFu);
    for (int i = 2; i < 256; ++i) ASSERT_EQ(entry(i), 0u) << i;
    EXPECT_EQ(record().penWord, 0x01010101u);
    EXPECT_EQ(record().paletteUsed, 2);
    EXPECT_EQ(AJ(h()), 0x0000FF00u);  // the requested colour survives
}

TEST_F(Palette, BackgroundColour) {
    AI(h(), 0x000000FF);  // red at entry 2
    // Replaces entry 0 in place: no entry is added and the pen keeps its index.
    BH(h(), 0x00FF0000);
    const uint8_t blueFirst[4] = {0xFF, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(palette(), blueFirst, 4), 0);
    EXPECT_EQ(penIndex(), 2u);
    EXPECT_EQ(record().paletteUsed, 3);
    EXPECT_EQ(AJ(h()), 0x000000FFu);

    BH(h(), 0xEE0000FF);  // the same colour as entry 2: two equal entries
    EXPECT_EQ(entry(0), entry(2));
    AI(h(), 0x000000FF);
    EXPECT_EQ(penIndex(), 0u) << "entry 0 is searched first";
}

TEST_F(Palette, BackgroundPenDrawsIndexZero) {
    AI(h(), 0x000000FF);
    BI(h());
    EXPECT_EQ(record().penWord, 0u);
    EXPECT_EQ(AJ(h()), 0x000000FFu);
    const DibDescriptor *dib = AC(h());
    // The fill of 2 makes index 0 show up, and the zero-length line must set one pixel while its
    // neighbour keeps 2.
    std::memset(dib->bits, 2, static_cast<size_t>(dib->stride) * dib->height);
    Vertex line[2] = {{0, 0}, {0, 0}};
    AW(h(), 0, 0, 60, 30);  // scale 3
    AU(h(), line, 2);
    EXPECT_EQ(dib->bits[0], 0);
    EXPECT_EQ(dib->bits[1], 2);
}

TEST_F(Palette, MaskModeIgnoresPenSelection) {
    AI(h(), 0x000000FF);
    // Set in the record directly. While it holds, AI must neither append green nor change the pen
    // or the remembered colour.
    record().maskMode = true;
    AI(h(), 0x0000FF00);
    EXPECT_EQ(AJ(h()), 0x000000FFu);
    EXPECT_EQ(penIndex(), 2u);
    EXPECT_EQ(record().paletteUsed, 3);
    record().maskMode = false;
}

}  // namespace
}  // namespace peldrin::test
