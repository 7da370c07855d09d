// Calls on different canvases may run at the same time: each canvas owns
// the storage its drawing uses. Run the same drawing on several canvases at
// once, and compare each with the drawing made alone.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "peldrin.h"

namespace {

// Polygons in complex mode and wide strokes use the per-canvas span rows and
// scratch layer; every thread draws a different mix.
void Draw(PeldrinHandle canvas, int seed) {
    BH(canvas, 0x00FFFFFF);
    AH(canvas);
    AW(canvas, 0, 0, 3000, 2000);
    for (int round = 0; round < 40; ++round) {
        const int32_t s = seed * 97 + round * 31;
        AI(canvas, static_cast<PeldrinColour>(0x00102030u * (round % 7 + 1)));
        Vertex bowTie[5] = {{100 + s % 500, 100}, {2900, 1900 - s % 700}, {2900, 100}, {100, 1900}};
        AO(canvas, bowTie, 4);
        Vertex path[4] = {{-500, s % 2000}, {1500, 1000 + s % 300}, {3500, 2000 - s % 1700}};
        AK(canvas, path, 3, 20 + s % 90);
        AL(canvas, path, 3, 40, 10 + s % 50);
        AP(canvas, path, 3, 60);
        AQ(canvas, path, 3, 30, 70);
    }
}

std::vector<unsigned char> Pixels(PeldrinHandle canvas) {
    const DibDescriptor *dib = AC(canvas);
    const size_t bytes = static_cast<size_t>(dib->stride) * static_cast<size_t>(dib->height);
    return std::vector<unsigned char>(dib->bits, dib->bits + bytes);
}

TEST(Threads, DrawingsOnDifferentCanvasesDoNotDisturbEachOther) {
    constexpr int kThreads = 4;
    std::vector<std::vector<unsigned char>> alone;
    for (int t = 0; t < kThreads; ++t) {
        PeldrinHandle canvas = AB(1000, 700);
        ASSERT_NE(canvas, nullptr);
        Draw(canvas, t);
        alone.push_back(Pixels(canvas));
        BA(canvas);
    }
    for (int repeat = 0; repeat < 3; ++repeat) {
        PeldrinHandle canvases[kThreads];
        for (PeldrinHandle &canvas : canvases) canvas = AB(1000, 700);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) threads.emplace_back(Draw, canvases[t], t);
        for (std::thread &thread : threads) thread.join();
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_TRUE(Pixels(canvases[t]) == alone[t]) << "thread " << t << ", repeat " << repeat;
            BA(canvases[t]);
        }
    }
}

}  // namespace
