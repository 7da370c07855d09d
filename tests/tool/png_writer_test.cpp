// The PNG writer on its own: every chunk's CRC, the IDAT chunks of a
// picture too noisy to deflate into one, and the rows they inflate to.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_writer.h"

namespace draw {
namespace {

// One chunk as Chunks reads it back. The length and the CRC are not kept: the length is
// data.size(), and the CRC has been compared by then.
struct Chunk {
    std::string type;
    std::string data;
};

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 02 B5 gives 693. Each byte
// goes through unsigned char because plain char may be signed, and a byte such as 0x89 would then
// spread its sign over the higher bits. The caller keeps at + 3 inside the string.
uint32_t BE32(const std::string &bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The chunks after the signature, each checked against its CRC.
std::vector<Chunk> Chunks(const std::string &file) {
    std::vector<Chunk> chunks;
    EXPECT_EQ(file.substr(0, 8), "\x89PNG\r\n\x1A\n");
    size_t at = 8;
    // Twelve bytes are the least a chunk takes: length, type and CRC of four each, with no data. A
    // shorter tail ends the loop and then fails the check that at reached the end.
    while (at + 12 <= file.size()) {
        const uint32_t size = BE32(file, at);
        Chunk chunk{file.substr(at + 4, 4), file.substr(at + 8, size)};
        // The CRC covers the type and the data but not the length, so it starts at at + 4 and runs
        // over 4 + size bytes.
        const auto *typed = reinterpret_cast<const Bytef *>(file.data() + at + 4);
        EXPECT_EQ(crc32(0L, typed, 4 + size), BE32(file, at + 8 + size)) << chunk.type;
        chunks.push_back(chunk);
        at += 12 + size;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

std::string Encoded(const DibDescriptor &dib) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(EncodePng(dib, bytes));
    return std::string(bytes.begin(), bytes.end());
}

TEST(PngWriter, ANoisyPictureSpansSeveralIdatChunksThatInflateToItsRows) {
    PeldrinHandle canvas = AB(600, 400);
    ASSERT_NE(canvas, nullptr);
    AH(canvas);
    const DibDescriptor &dib = *AC(canvas);
    // Noise over every index, so that deflate cannot shrink it below one
    // chunk's 64 KiB; the top row's last pixel holds the highest index.
    uint32_t seed = 12345;
    for (int32_t y = 0; y < dib.height; ++y) {
        for (int32_t x = 0; x < dib.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            dib.bits[static_cast<size_t>(y) * dib.stride + static_cast<size_t>(x)] =
                static_cast<unsigned char>((seed >> 24) % 200);
        }
    }
    dib.bits[static_cast<size_t>(dib.height - 1) * dib.stride + static_cast<size_t>(dib.width - 1)] = 230;

    const std::vector<Chunk> chunks = Chunks(Encoded(dib));
    ASSERT_GE(chunks.size(), 5u) << "the picture must take more than one IDAT";
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "PLTE");
    EXPECT_EQ(chunks[1].data.size(), 231u * 3) << "entries 0 to the highest index, 230";
    EXPECT_EQ(chunks.back().type, "IEND");
    std::string deflated;
    for (size_t i = 2; i + 1 < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].type, "IDAT");
        if (i + 2 < chunks.size()) {
            EXPECT_EQ(chunks[i].data.size(), 65536u) << "every IDAT but the last is full";
        }
        deflated += chunks[i].data;
    }

    // Rows top first, each behind filter byte 0.
    std::string expected;
    for (int32_t y = dib.height - 1; y >= 0; --y) {
        expected += '\0';
        expected.append(reinterpret_cast<const char *>(dib.bits) + static_cast<size_t>(y) * dib.stride,
                        static_cast<size_t>(dib.width));
    }
    std::string inflated(expected.size() + 1, '\0');
    uLongf size = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(&inflated[0]), &size,
                         reinterpret_cast<const Bytef *>(deflated.data()), static_cast<uLong>(deflated.size())),
              Z_OK);
    inflated.resize(size);
    EXPECT_TRUE(inflated == expected) << "the rows inflate back";
    BA(canvas);
}

TEST(PngWriter, PaletteFollowsTheDibsBlueGreenRedOrder) {
    PeldrinHandle canvas = AB(5, 5);
    BH(canvas, 0x00332211);  // COLORREF: red 0x11, green 0x22, blue 0x33
    AH(canvas);
    const std::vector<Chunk> chunks = Chunks(Encoded(*AC(canvas)));
    ASSERT_GE(chunks.size(), 2u);
    EXPECT_EQ(chunks[1].data, std::string("\x11\x22\x33", 3)) << "one entry, red first";
    BA(canvas);
}

}  // namespace
}  // namespace draw
