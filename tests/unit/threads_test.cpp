// Calls on different canvases may run at the same time: each canvas owns
// the storage its drawing uses. Eight threads draw every primitive on eight
// canvases at once, through the mask and the views too, and save them; each
// image and file must equal the one made alone. CI also runs this under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

// Every drawing export, with geometry that differs by seed and round, in
// and out of the mask, before and after a zoom and a pan.
void Draw(PeldrinHandle canvas, int seed) {
    BH(canvas, 0x00FFFFFF);
    AH(canvas);
    AW(canvas, 0, 0, 3000, 2000);
    for (int round = 0; round < 12; ++round) {
        const int32_t s = seed * 97 + round * 31;
        AI(canvas, static_cast<PeldrinColour>(0x00102030u * (round % 7 + 1)));
        Vertex bowTie[5] = {{100 + s % 500, 100}, {2900, 1900 - s % 700}, {2900, 100}, {100, 1900}};
        AO(canvas, bowTie, 4);
        Vertex square[5] = {{200, 200}, {200 + s % 900, 200}, {200 + s % 900, 900}, {200, 900}};
        AO(canvas, square, 4);
        Vertex path[4] = {{-500, s % 2000}, {1500, 1000 + s % 300}, {3500, 2000 - s % 1700}};
        AK(canvas, path, 3, 20 + s % 90);
        AL(canvas, path, 3, 40, 10 + s % 50);
        AP(canvas, path, 3, 60);
        AQ(canvas, path, 3, 30, 70);
        Vertex thin[4] = {{s % 3000, 0}, {3000 - s % 2000, 2000}, {0, s % 2000}};
        AU(canvas, thin, 3);
        AT(canvas, thin, 3);
        AM(canvas, s % 3000, 1000, 50 + s % 400);
        AR(canvas, 1500, s % 2000, 100 + s % 900);
        AN(canvas, s % 2500, 300, s % 2500 + 400, 700);
        AS(canvas, 100, s % 1500, 2800, s % 1500 + 300);
        AZ(canvas);
        if (round % 3 == 0) {
            BB(canvas, 0, 0, 1000, 700);
            AM(canvas, 1500, 1000, 1200);
            BD(canvas);
            AN(canvas, 1200, 800, 1800, 1200);
            BE(canvas);
            AO(canvas, bowTie, 4);
            BC(canvas);
        }
        if (round == 5) {
            ZZ(canvas, 2.0, 0, 0);
            BG(canvas, 1, 7 + seed);
            AV(canvas, 0.5, 500, 350);
        }
        BI(canvas);
        AR(canvas, 1000, 1000, 300);
    }
}

std::vector<unsigned char> Pixels(PeldrinHandle canvas) {
    const DibDescriptor *dib = AC(canvas);
    const size_t bytes = static_cast<size_t>(dib->stride) * static_cast<size_t>(dib->height);
    return std::vector<unsigned char>(dib->bits, dib->bits + bytes);
}

std::vector<unsigned char> ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST(Threads, DrawingsOnDifferentCanvasesDoNotDisturbEachOther) {
    constexpr int kThreads = 8;
    const ScratchFolder folder;
    std::vector<std::vector<unsigned char>> alone;
    std::vector<std::vector<unsigned char>> aloneFiles;
    for (int t = 0; t < kThreads; ++t) {
        HandlePtr canvas(AB(1000, 700));
        ASSERT_NE(canvas, nullptr);
        Draw(canvas.get(), t);
        alone.push_back(Pixels(canvas.get()));
        const std::string path = folder / ("alone" + std::to_string(t) + ".bmp");
        ASSERT_EQ(BF(canvas.get(), path.c_str()), 1);
        aloneFiles.push_back(ReadFile(path));
    }
    for (int repeat = 0; repeat < 2; ++repeat) {
        HandlePtr canvases[kThreads];
        for (HandlePtr &canvas : canvases) canvas.reset(AB(1000, 700));
        std::vector<std::thread> threads;
        unsigned char saved[kThreads] = {};
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                Draw(canvases[t].get(), t);
                saved[t] = BF(canvases[t].get(), (folder / ("shared" + std::to_string(t) + ".bmp")).c_str());
            });
        }
        for (std::thread &thread : threads) thread.join();
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_TRUE(Pixels(canvases[t].get()) == alone[t]) << "thread " << t << ", repeat " << repeat;
            EXPECT_EQ(saved[t], 1);
            EXPECT_TRUE(ReadFile(folder / ("shared" + std::to_string(t) + ".bmp")) == aloneFiles[t])
                << "file of thread " << t << ", repeat " << repeat;
        }
    }
}

}  // namespace
}  // namespace peldrin::test
