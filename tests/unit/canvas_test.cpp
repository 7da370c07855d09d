/*
 * Checks how a canvas is built and how its rasters are given up, by reading the record, the raw
 * DIB header bytes and the layers directly. Most tests hold the canvas in a CanvasPtr; those about
 * failed allocations and reused heap memory call DestroyCanvas themselves, because the moment of
 * freeing matters there. The allocation failure switch lives outside any canvas, so it has to be
 * reset before other code allocates.
 */
#include "canvas/canvas.h"

#include <cstddef>
#include <cstring>

#include "canvas/allocate.h"
#include "canvas/bytes.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

// Short-circuits where pointers are not 8 bytes. The stride has only the two bytes from 34 to 36,
// and 65532 is the largest multiple of 4 they can hold, which matches the width cap tested below.
static_assert(sizeof(void *) != 8 || (offsetof(DibDescriptor, header) == 8 &&
                                      offsetof(DibDescriptor, bits) == 16 &&
                                      offsetof(DibDescriptor, width) == 24 &&
                                      offsetof(DibDescriptor, height) == 28 &&
                                      offsetof(DibDescriptor, bitCount) == 32 &&
                                      offsetof(DibDescriptor, stride) == 34 &&
                                      offsetof(DibDescriptor, bytesPerPixel) == 36),
              "descriptor layout on 64-bit targets");

// Sizes below 5 become 5, widths stop at 65532, and the stride is the width rounded up to a
// multiple of 4, so 9 gives 12.
TEST(CreateCanvas, SizesAndStride) {
    struct Case {
        int32_t w, h;
        int32_t width, height, stride;
    } cases[] = {
        {0, -3, 5, 5, 8},       {6, 3, 6, 5, 8},         {8, 8, 8, 8, 8},
        {9, 8, 9, 8, 12},       {800, 600, 800, 600, 800}, {70000, 5, 65532, 5, 65532},
        {INT32_MIN, 7, 5, 7, 8},
    };
    for (const Case &c : cases) {
        CanvasPtr canvas(CreateCanvas(c.w, c.h));
        ASSERT_TRUE(canvas) << c.w << " x " << c.h;
        EXPECT_EQ(canvas->width, c.width);
        EXPECT_EQ(canvas->height, c.height);
        EXPECT_EQ(canvas->lastColumn, c.width - 1);
        EXPECT_EQ(canvas->dib.stride, c.stride);
        EXPECT_EQ(canvas->dib.width, c.width);
        EXPECT_EQ(canvas->dib.height, c.height);
        const auto *header = static_cast<const uint8_t *>(canvas->dib.header);
        EXPECT_EQ(LoadLE32(header + 20), static_cast<uint32_t>(c.stride * c.height));
        // Rows run upwards in memory from bits; for 9 x 8 the last one starts at 12 * 7 = 84.
        EXPECT_EQ(canvas->rowTable[c.height - 1],
                  canvas->dib.bits + static_cast<size_t>(c.stride) * (c.height - 1));
        EXPECT_EQ(canvas->parkedRowTable[1], canvas->maskBits + c.stride);
        EXPECT_EQ(canvas->scratchRowTable[1], canvas->scratchBits + c.stride);
        EXPECT_NE(canvas->spanRows, nullptr);
    }
}

TEST(CreateCanvas, DescriptorHeaderAndInitialState) {
    CanvasPtr canvas(CreateCanvas(800, 600));
    ASSERT_TRUE(canvas);
    const DibDescriptor &dib = canvas->dib;
    EXPECT_EQ(dib.header, dib.block);
    // The 40-byte header and 256 palette entries of 4 bytes come first: 40 + 1024 = 1064.
    EXPECT_EQ(dib.bits, static_cast<uint8_t *>(dib.block) + 1064);
    EXPECT_EQ(dib.bitCount, 8);
    EXPECT_EQ(dib.bytesPerPixel, 1);
    const auto *h = static_cast<const uint8_t *>(dib.header);
    const uint32_t fields[] = {LoadLE32(h), LoadLE32(h + 4), LoadLE32(h + 8), LoadLE32(h + 16),
                               LoadLE32(h + 20), LoadLE32(h + 24), LoadLE32(h + 28),
                               LoadLE32(h + 32), LoadLE32(h + 36)};
    const uint32_t want[] = {40, 800, 600, 0, 480000, 0, 0, 0, 0};
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(fields[i], want[i]) << "field " << i;
    EXPECT_EQ(h[12] | h[13] << 8, 1);  // planes
    EXPECT_EQ(h[14] | h[15] << 8, 8);  // bits per pixel
    EXPECT_EQ(PaletteEntry(*canvas, 0), 0u);
    EXPECT_EQ(PaletteEntry(*canvas, 1), 0x00FFFFFFu);
    for (int i = 2; i < 256; ++i) EXPECT_EQ(PaletteEntry(*canvas, i), 0u);
    EXPECT_EQ(canvas->paletteUsed, 2);
    // Index 1 repeated in four bytes. penColour starts at 0 although entry 1 is white, so neither
    // can be derived from the other.
    EXPECT_EQ(canvas->penWord, 0x01010101u);
    EXPECT_EQ(canvas->penColour, 0u);
    EXPECT_EQ(canvas->penScale, 9333);
    EXPECT_EQ(canvas->divX, 9333);
    EXPECT_EQ(canvas->divY, 9333);
    EXPECT_EQ(canvas->originX, 0);
    EXPECT_EQ(canvas->originY, 0);
    EXPECT_EQ(canvas->zoomDepth, 0);
    EXPECT_FALSE(canvas->maskMode);
    EXPECT_EQ(canvas->rowTable[0], dib.bits);
    EXPECT_EQ(canvas->parkedRowTable[0], canvas->maskBits);
}

TEST(CreateCanvas, ScaleClampedToTheFitLimits) {
    // The scale grows as the canvas shrinks, 9333 at 800 x 600 and 93333 at 80 x 60; at 40 x 40 it
    // meets the ceiling.
    CanvasPtr canvas(CreateCanvas(40, 40));
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->penScale, 130000);
}

TEST(CreateCanvas, EveryFailedAllocationLeavesNothingBehind) {
    // Eight allocations: record, block, image rows, mask, mask rows, scratch,
    // scratch rows, span rows. LeakSanitizer reports anything left behind.
    for (int n = 1; n <= 9; ++n) {
        FailAllocationForTesting(n);
        Canvas *canvas = CreateCanvas(50, 40);
        // Switched off before the expectations run, so that no later allocation fails.
        FailAllocationForTesting(0);
        // The ninth round proves the count: with one more allocation in CreateCanvas, n = 9 would
        // fail too.
        if (n <= 8) {
            EXPECT_EQ(canvas, nullptr) << "allocation " << n;
        } else {
            EXPECT_NE(canvas, nullptr);
        }
        // Gets null in the first eight rounds, so DestroyCanvas has to accept it.
        DestroyCanvas(canvas);
    }
}

// A new canvas must not show what the heap held: the blocks of a canvas
// just freed, filled with non-zero bytes, are the likeliest to come back.
TEST(CreateCanvas, LayersOfANewCanvasAreZeroAfterADirtiedOneIsFreed) {
    struct Case {
        int32_t w, h;
    } cases[] = {{6, 5}, {77, 51}, {300, 200}};
    for (const Case &c : cases) {
        Canvas *old = CreateCanvas(c.w, c.h);
        ASSERT_NE(old, nullptr);
        const size_t layer = static_cast<size_t>(old->dib.stride) * static_cast<size_t>(old->height);
        std::memset(old->dib.bits, 0xA5, layer + kBlockSlack);
        std::memset(old->maskBits, 0xA5, layer);
        std::memset(old->scratchBits, 0xA5, layer);
        // Freed before the next CreateCanvas of the same size, so the heap can hand the dirtied
        // blocks back.
        DestroyCanvas(old);

        CanvasPtr canvas(CreateCanvas(c.w, c.h));
        ASSERT_TRUE(canvas);
        struct Layer {
            const char *name;
            const uint8_t *bytes;
            size_t size;
        } layers[] = {{"image and slack", canvas->dib.bits, layer + kBlockSlack},
                      {"mask", canvas->maskBits, layer},
                      {"scratch", canvas->scratchBits, layer}};
        for (const Layer &l : layers) {
            size_t nonZero = 0;
            for (size_t i = 0; i < l.size; ++i) nonZero += l.bytes[i] != 0;
            EXPECT_EQ(nonZero, 0u) << l.name << ", " << c.w << " x " << c.h;
        }
    }
}

TEST(CreateCanvas, SizesBeyondTheAddressableLayerGiveNull) {
    // 65532 * 70000 is 4587240000; a 32-bit product would wrap to 292272704 and pass for a usable
    // size.
    EXPECT_EQ(CreateCanvas(65532, 70000), nullptr);  // layer above 4 GiB
    EXPECT_EQ(CreateCanvas(INT32_MAX, INT32_MAX), nullptr);
}

TEST(ReleaseRasters, KeepsTheMappingAndTheScratchLayer) {
    CanvasPtr canvas(CreateCanvas(800, 600));
    // The new scale is extent over size, 2000000 / 2000 = 1000. From here width and height
    // describe the mapping only, while lastColumn and dib.width keep the old raster's 800 columns.
    ReleaseRasters(canvas.get(), 2000, 1000, 0, 0, 2000000, 1000000);
    EXPECT_EQ(canvas->width, 2000);
    EXPECT_EQ(canvas->height, 1000);
    EXPECT_EQ(canvas->lastColumn, 799);
    EXPECT_EQ(canvas->penScale, 1000);
    EXPECT_EQ(canvas->dib.block, nullptr);
    EXPECT_EQ(canvas->dib.width, 800);
    EXPECT_EQ(canvas->rowTable, nullptr);
    EXPECT_EQ(canvas->parkedRowTable, nullptr);
    EXPECT_EQ(canvas->maskBits, nullptr);
    EXPECT_NE(canvas->scratchBits, nullptr);
    EXPECT_EQ(canvas->spanRows, nullptr);  // serves drawing only, which is over
    EXPECT_FALSE(HasRasters(*canvas));
    // A second release only changes the mapping.
    ReleaseRasters(canvas.get(), 100, 100, 0, 0, 1000, 1000);
    EXPECT_EQ(canvas->penScale, 10);
}

TEST(ReleaseRasters, NonPositiveSizesChangeNothing) {
    // A fresh canvas for each pair, so one wrongly accepted size cannot hide behind another.
    for (auto size : {std::pair{0, 10}, {10, 0}, {-1, 10}, {10, INT32_MIN}}) {
        CanvasPtr canvas(CreateCanvas(80, 60));
        ReleaseRasters(canvas.get(), size.first, size.second, 0, 0, 1000, 1000);
        EXPECT_TRUE(HasRasters(*canvas));
        EXPECT_EQ(canvas->width, 80);
        EXPECT_EQ(canvas->penScale, 93333);
    }
}

// The C header test compares AA() with the same text, so a new version string has to change in
// both.
TEST(Banner, NamesTheModuleAndVersion) { EXPECT_STREQ(Banner(), "PELDRIN.dll V1.2"); }

}  // namespace
}  // namespace peldrin::test
