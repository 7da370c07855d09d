#include "raster/run_fill.h"

#include <gtest/gtest.h>

#include <cstring>

#include "canvas/palette.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

TEST(FillBytes, WritesWhatAByteLoopWritesAtEveryLengthAndAlignment) {
    constexpr uint32_t kPenWord = 0x5A5A5A5Au;
    constexpr size_t kSize = 32;
    for (size_t offset = 0; offset < 8; ++offset) {
        for (size_t length = 0; length <= 12; ++length) {
            alignas(8) uint8_t actual[kSize], expected[kSize];
            for (size_t k = 0; k < kSize; ++k) actual[k] = expected[k] = static_cast<uint8_t>(k);
            for (size_t k = 0; k < length; ++k) expected[8 + offset + k] = 0x5A;
            FillBytes(actual + 8 + offset, length, kPenWord);
            EXPECT_EQ(std::memcmp(actual, expected, kSize), 0)
                << "offset " << offset << ", length " << length;
        }
    }
}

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
