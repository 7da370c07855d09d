#include "raster/run_fill.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(FillRun, CoversBothEndColumns) {
    alignas(4) uint8_t row[16] = {};
    FillRun(row, 3, 3, 0x07070707u);
    FillRun(row, 6, 13, 0x09090909u);
    const uint8_t expected[16] = {0, 0, 0, 7, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0};
    EXPECT_EQ(std::memcmp(row, expected, sizeof row), 0);
}

}  // namespace
}  // namespace peldrin::test
