#include "raster/polygon_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace peldrin::test {
namespace {

// Random marks over rows of every length up to four blocks and a bit, at
// every offset from a 16-byte boundary, with the image bytes around the row
// and the scratch bytes after it left alone.
TEST(ResolveRunMarks, WritesWhatTheByteLoopWrites) {
    std::mt19937 rng(77);
    std::bernoulli_distribution mark(0.2);
    for (size_t offset = 0; offset < 16; ++offset) {
        for (size_t n = 0; n <= 70; ++n) {
            std::vector<uint8_t> scratch(n + 48), image(n + 48);
            for (size_t k = 0; k < scratch.size(); ++k) {
                scratch[k] = mark(rng) ? 1 : 0;
                image[k] = static_cast<uint8_t>(k * 13);
            }
            std::vector<uint8_t> scratchPlain = scratch, imagePlain = image;
            const size_t start = 16 + offset - reinterpret_cast<uintptr_t>(scratch.data()) % 16;
            ResolveRunMarks(scratch.data() + start, image.data() + start, n, 0xC7);
            ResolveRunMarksPlain(scratchPlain.data() + start, imagePlain.data() + start, n, 0xC7);
            ASSERT_EQ(scratch, scratchPlain) << "offset " << offset << ", n " << n;
            ASSERT_EQ(image, imagePlain) << "offset " << offset << ", n " << n;
        }
    }
}

// Toggling runs and marking their ends agree: marks resolve to the bytes
// the toggles leave.
TEST(ResolveRunMarks, GivesTheBytesOfToggledRuns) {
    std::mt19937 rng(5);
    for (int trial = 0; trial < 500; ++trial) {
        const size_t n = 1 + trial % 90;
        std::uniform_int_distribution<size_t> column(0, n - 1);
        std::vector<uint8_t> toggled(n, 0), marks(n, 0), image(n, 0), expected(n, 0);
        for (int run = 0; run < 1 + trial % 5; ++run) {
            size_t lo = column(rng), hi = column(rng);
            if (lo > hi) std::swap(lo, hi);
            for (size_t x = lo; x <= hi; ++x) toggled[x] ^= 1;
            marks[lo] ^= 1;
            if (hi + 1 < n) marks[hi + 1] ^= 1;
        }
        for (size_t x = 0; x < n; ++x) expected[x] = toggled[x] ? 0xC7 : 0;
        ResolveRunMarks(marks.data(), image.data(), n, 0xC7);
        ASSERT_EQ(marks, toggled) << "trial " << trial;
        ASSERT_EQ(image, expected) << "trial " << trial;
    }
}

}  // namespace
}  // namespace peldrin::test
