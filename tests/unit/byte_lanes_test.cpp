/*
 * Checks the two byte-lane routines against a plain loop that handles one byte at a time. Each
 * round fills the buffers with a pattern, applies the loop to the expected copies and the routines
 * to the others, then compares the buffers whole, so a write outside the range fails as well.
 */
#include "canvas/byte_lanes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace peldrin::test {
namespace {

// Every byte value sits in every lane, at every start offset and length,
// next to neighbours that would carry into it if the lanes leaked.
TEST(ByteLanes, ToggleAndPaintMatchTheByteLoopForEveryValue) {
    // The furthest range ends at 7 + 40 = 47, which leaves untouched bytes behind it to compare.
    constexpr size_t kSize = 64;
    for (int value = 0; value < 256; ++value) {
        for (size_t offset = 0; offset < 8; ++offset) {
            for (size_t length : {0u, 1u, 7u, 8u, 9u, 16u, 23u, 40u}) {
                uint8_t src[kSize], actual[kSize], expected[kSize];
                for (size_t k = 0; k < kSize; ++k) {
                    // The pattern repeats every three bytes, which shares no factor with eight, so
                    // the tested value visits every lane.
                    src[k] = static_cast<uint8_t>(k % 3 == 0 ? value : (k % 3 == 1 ? 0xFF : 1));
                    actual[k] = expected[k] = static_cast<uint8_t>(k * 37 + value);
                }
                uint8_t toggled[kSize], toggledExpected[kSize];
                std::memcpy(toggled, src, kSize);
                std::memcpy(toggledExpected, src, kSize);
                for (size_t k = offset; k < offset + length; ++k) {
                    // Only 1 turns into 0; every other value, 0xFF included, turns into 1.
                    toggledExpected[k] = toggledExpected[k] == 1 ? 0 : 1;
                    if (src[k] != 0) expected[k] = 0xC3;
                }
                ToggleBytes(toggled + offset, length);
                PaintWhereSet(actual + offset, src + offset, length, 0xC3);
                ASSERT_EQ(std::memcmp(toggled, toggledExpected, kSize), 0)
                    << "toggle, value " << value << ", offset " << offset << ", length " << length;
                ASSERT_EQ(std::memcmp(actual, expected, kSize), 0)
                    << "paint, value " << value << ", offset " << offset << ", length " << length;
            }
        }
    }
}

}  // namespace
}  // namespace peldrin::test
