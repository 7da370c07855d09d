// The exported entry points: null handles, the released state, and the
// vertex slots that the polyline exports write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "canvas/canvas.h"
#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

TEST(Exports, BannerAndDescriptor) {
    EXPECT_STREQ(AA(), "PELDRIN.dll V1.2");
    HandlePtr h(AB(7, 6));
    const DibDescriptor *dib = AC(h.get());
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib, AC(h.get()));
    // A handle is the address of its Canvas, and AC returns the address of the dib member inside
    // it. The descriptor therefore stays valid just as long as the canvas does.
    EXPECT_EQ(reinterpret_cast<const void *>(dib),
              reinterpret_cast<const void *>(&reinterpret_cast<Canvas *>(h.get())->dib));
    EXPECT_EQ(dib->header, dib->block);
    EXPECT_EQ(dib->bits, static_cast<unsigned char *>(dib->block) + 1064);
    EXPECT_EQ(dib->width, 7);
    EXPECT_EQ(dib->height, 6);
    // Rows are padded to a multiple of four bytes, so 7 columns take 8.
    EXPECT_EQ(dib->stride, 8);
}

TEST(Exports, NullHandleDoesNothingAndYieldsZero) {
    const ScratchFolder folder;
    const std::string file = folder / "null-handle.bmp";
    Vertex v[3] = {{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(AC(nullptr), nullptr);
    EXPECT_EQ(AD(nullptr, 100), 0);
    EXPECT_EQ(AE(nullptr, 100), 0);
    EXPECT_EQ(AJ(nullptr), 0u);
    EXPECT_EQ(BF(nullptr, file.c_str()), 0);
    // The array holds one vertex more than the count passed, because AT writes a copy of vertex 0
    // behind the vertices. The checks on v[0] and v[2] below would catch both a mapped vertex and
    // that copy.
    AF(nullptr, v, 2);
    AG(nullptr, v, 2);
    AH(nullptr);
    AI(nullptr, 0x123456);
    AT(nullptr, v, 2);
    AU(nullptr, v, 2);
    AK(nullptr, v, 2, 30);
    AP(nullptr, v, 2, 30);
    AW(nullptr, 0, 0, 100, 100);
    AX(nullptr, 10, 10, 0, 0, 100, 100);
    AY(nullptr, 10, 10, 0, 0, 100, 100);
    BG(nullptr, 1, 5);
    BH(nullptr, 0x123456);
    BI(nullptr);
    BA(nullptr);
    EXPECT_EQ(v[0].x, 1);
    EXPECT_EQ(v[2].y, 6);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Exports, ReleasedCanvasKeepsOnlyItsMapping) {
    HandlePtr h(AB(800, 600));
    AI(h.get(), 0x000000FF);
    // Each pixel covers 2000000 / 2000 = 1000 world units, which AD confirms below by turning a
    // length of 1000 into 1.
    AY(h.get(), 2000, 1000, 0, 0, 2000000, 1000000);
    const Canvas &r = *reinterpret_cast<const Canvas *>(h.get());
    EXPECT_EQ(AC(h.get())->block, nullptr);
    EXPECT_EQ(r.width, 2000);
    EXPECT_EQ(r.height, 1000);
    EXPECT_EQ(AD(h.get(), 1000), 1);

    // Mapping calls use the new size: screen y flips against 1000.
    Vertex o[1] = {{0, 0}};
    AG(h.get(), o, 1);
    EXPECT_EQ(o[0].x, 0);
    EXPECT_EQ(o[0].y, 1000);
    AF(h.get(), o, 1);
    EXPECT_EQ(o[0].y, 0);

    // Calls that need the rasters do nothing: no fault, no file, no change.
    Vertex v[3] = {{0, 0}, {5000, 5000}, {0, 0}};
    // At scale 1000 a mapped 5000 would read 5, so the unchanged value below shows that all four
    // calls return before the mapping step.
    AT(h.get(), v, 2);
    AU(h.get(), v, 2);
    AK(h.get(), v, 2, 30000);
    AP(h.get(), v, 2, 30000);
    EXPECT_EQ(v[1].x, 5000) << "nothing mapped";
    AH(h.get());
    AI(h.get(), 0x0000FF00);
    BH(h.get(), 0x00FF0000);
    const ScratchFolder folder;
    EXPECT_EQ(BF(h.get(), (folder / "released.bmp").c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // AJ still answers with the colour chosen before the release, so the later AI was ignored, as
    // was BH.
    EXPECT_EQ(AJ(h.get()), 0x000000FFu);
    EXPECT_EQ(r.backgroundColour, 0u);

    // Still allowed: the pen, the pan, further fits and a second release.
    BI(h.get());
    EXPECT_EQ(r.penWord, 0u);
    BG(h.get(), 1, 3);
    EXPECT_EQ(r.originX, 3);
    // AW fits to the size AY stored: 4000000 / 2000 gives scale 2000. The second AY then gives
    // 1000 / 100 = 10.
    AW(h.get(), 0, 0, 4000000, 2000000);
    EXPECT_EQ(AD(h.get(), 2000), 1);
    AY(h.get(), 100, 100, 0, 0, 1000, 1000);
    EXPECT_EQ(r.width, 100);
    EXPECT_EQ(AD(h.get(), 10), 1);
}

// The vertices map to (1, 1), (4, 1) and (4, 4). The first side sets 4 pixels, the second adds 3
// and the closing diagonal adds (2, 2) and (3, 3), which makes 9. A closed outline of one vertex
// is a line from that point to itself, so it sets one pixel, while an open one sets none.
TEST(Exports, PolylinesMapInPlaceAndClosedOutlinesWriteTheSpareSlot) {
    struct Case {
        int32_t count;
        bool closed;
        int32_t drawn;  // pixels set on a cleared canvas
    } cases[] = {
        {0, false, 0}, {0, true, 0}, {-1, true, 0}, {1, false, 0}, {1, true, 1}, {2, false, 4},
        {2, true, 4},  {3, true, 9},
    };
    for (const Case &c : cases) {
        HandlePtr h(AB(20, 20));
        AH(h.get());
        AW(h.get(), 0, 0, 60, 60);  // scale 3, origin (0, 0)
        Vertex v[4] = {{3, 3}, {12, 3}, {12, 12}, {99, 99}};
        if (c.closed)
            AT(h.get(), v, c.count);
        else
            AU(h.get(), v, c.count);
        const bool mapped = c.count > 0;
        EXPECT_EQ(v[0].x, mapped ? 1 : 3) << c.count;
        if (c.closed && c.count > 0) {
            EXPECT_EQ(v[c.count].x, v[0].x) << c.count;
            EXPECT_EQ(v[c.count].y, v[0].y) << c.count;
        } else {
            // With no positive count there is no vertex 0 to copy, so a closed outline leaves the
            // array alone too.
            EXPECT_EQ(v[3].x, 99) << "slot behind the vertices untouched, count " << c.count;
        }
        const Canvas &record = *reinterpret_cast<const Canvas *>(h.get());
        EXPECT_EQ(SetPixels(record).size(), static_cast<size_t>(c.drawn))
            << "count " << c.count << (c.closed ? " closed" : " open");
    }
}

TEST(Exports, NullVertexArraysAreIgnored) {
    HandlePtr h(AB(20, 20));
    AT(h.get(), nullptr, 3);
    AU(h.get(), nullptr, 3);
    AK(h.get(), nullptr, 3, 30);
    AP(h.get(), nullptr, 3, 30);
    AF(h.get(), nullptr, 3);
    AG(h.get(), nullptr, 3);
    // Returning from the calls is the whole test: a count of 3 with no array behind it would fault
    // if it were read.
    SUCCEED();
}

}  // namespace
}  // namespace peldrin::test
