#include "raster/run_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas/palette.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

using Fill = void (*)(uint8_t *, size_t, uint32_t);

// A fill and the byte loop on the same bytes, with a margin on each side.
// Kept out of line: inlined into the loops below, GCC 12 warns of a bound
// that no call can reach.
[[gnu::noinline]] bool FillsLikeTheByteLoop(size_t offset, size_t length, Fill fill = FillBytes) {
    constexpr size_t kMargin = 16;
    std::vector<uint8_t> actual(length + 2 * kMargin + 16), expected(actual.size());
    for (size_t k = 0; k < actual.size(); ++k) actual[k] = expected[k] = static_cast<uint8_t>(k);
    // Counted from the first 16-byte boundary in the buffer.
    const size_t start = (16 - reinterpret_cast<uintptr_t>(actual.data()) % 16) % 16 + kMargin + offset;
    FillBytesPlain(expected.data() + start, length, 0x5A);
    fill(actual.data() + start, length, 0x5A5A5A5Au);
    return actual == expected;
}

// Every store width and both sides of each size step, the long-run step
// included, at every offset from a 16-byte boundary.
TEST(FillBytes, WritesWhatTheByteLoopWritesAtEveryLengthAndAlignment) {
    std::vector<size_t> lengths;
    for (size_t length = 0; length <= 160; ++length) lengths.push_back(length);
    for (size_t length : {kLongRun - 17, kLongRun - 1, kLongRun, kLongRun + 1, size_t{4099}})
        lengths.push_back(length);
    for (size_t offset = 0; offset < 16; ++offset) {
        for (size_t length : lengths)
            ASSERT_TRUE(FillsLikeTheByteLoop(offset, length)) << "offset " << offset << ", length " << length;
    }
}

#if defined(PELDRIN_RUN_FILL_STRING)
// The string store is what long runs use on 32-bit x86; here it runs on
// its own, at every length class.
TEST(FillBytesByString, WritesWhatTheByteLoopWrites) {
    const Fill byString = [](uint8_t *p, size_t n, uint32_t penWord) {
        FillBytesByString(p, n, static_cast<uint8_t>(penWord));
    };
    for (size_t offset = 0; offset < 16; ++offset) {
        for (size_t length : {0, 1, 15, 16, 17, 100, 2047, 2048, 2049})
            ASSERT_TRUE(FillsLikeTheByteLoop(offset, length, byString)) << "offset " << offset << ", length " << length;
    }
}
#endif

TEST(FillRun, WritesExactlyTheBytesOfAByteLoop) {
    const uint32_t penWord = ReplicatePenIndex(7);
    for (int x0 = 0; x0 < 8; ++x0) {
        for (int length = 1; length <= 12; ++length) {
            alignas(16) uint8_t row[32];
            uint8_t expected[32];
            std::memset(row, kCanary, sizeof row);
            std::memset(expected, kCanary, sizeof expected);
            for (int x = x0; x < x0 + length; ++x) expected[x] = 7;
            FillRun(row, x0, x0 + length - 1, penWord);
            EXPECT_EQ(std::memcmp(row, expected, sizeof row), 0) << "x0 " << x0 << " length " << length;
        }
    }
}

TEST(FillRun, CoversBothEndColumns) {
    alignas(4) uint8_t row[16] = {};
    FillRun(row, 3, 3, 0x07070707u);
    FillRun(row, 6, 13, 0x09090909u);
    const uint8_t expected[16] = {0, 0, 0, 7, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0};
    EXPECT_EQ(std::memcmp(row, expected, sizeof row), 0);
}

}  // namespace
}  // namespace peldrin::test
