// BMP export: the bytes of the file. Replacing the file is save_file_test.
#include "canvas/bmp_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/bytes.h"
#include "canvas/palette.h"
#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

// Reads raw bytes, with no newline or whitespace handling; {} is the end-of-stream iterator. A
// file that cannot be opened gives an empty vector, so check the size before indexing.
std::vector<uint8_t> ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class BmpFile : public ::testing::Test {
protected:
    ScratchFolder folder;
    const std::string dir = folder.path();
    std::string path() const { return folder / "out.bmp"; }
};

TEST_F(BmpFile, SmallCanvasFileLayout) {
    HandlePtr h(AB(5, 5));
    AH(h.get());
    AI(h.get(), 0x000000FF);
    const DibDescriptor *dib = AC(h.get());
    // Numbers all 40 bytes, 5 rows of stride 8, so the three padding bytes of each row carry
    // values the last check can recognise.
    for (int i = 0; i < 8 * 5; ++i) dib->bits[i] = static_cast<unsigned char>(i);
    ASSERT_EQ(BF(h.get(), path().c_str()), 1);

    const std::vector<uint8_t> f = ReadFile(path());
    // 14 bytes of file header, 40 of info header, 1024 of palette and 5 rows of 8 bytes. ASSERT,
    // because the checks below index up to the last byte.
    ASSERT_EQ(f.size(), 1118u);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    const struct {
        size_t offset;
        uint32_t value;
        int bytes;
    } fields[] = {
        {2, 0, 4},  {6, 0, 2},   {8, 0, 2},   {10, 1078, 4}, {14, 40, 4}, {18, 5, 4},
        {22, 5, 4}, {26, 1, 2},  {28, 8, 2},  {30, 0, 4},    {34, 0, 4},  {38, 0, 4},
        {42, 0, 4}, {46, 0, 4},  {50, 0, 4},
    };
    for (const auto &field : fields) {
        const uint32_t got = field.bytes == 4 ? LoadLE32(&f[field.offset])
                                              : static_cast<uint32_t>(f[field.offset] | f[field.offset + 1] << 8);
        EXPECT_EQ(got, field.value) << "offset " << field.offset;
    }
    // Palette entries are stored blue, green, red, zero: black, white, then 0x000000FF, whose red
    // is the low byte and so lands third in its entry.
    const uint8_t entries[] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0};
    EXPECT_EQ(std::memcmp(&f[54], entries, sizeof entries), 0);
    // Entry 3 starts at 54 + 3 * 4 = 66; the pixels start at 1078.
    for (size_t i = 66; i < 1078; ++i) ASSERT_EQ(f[i], 0) << "palette byte " << i;
    for (size_t i = 0; i < 40; ++i) ASSERT_EQ(f[1078 + i], i) << "pixel byte " << i << ", padding included";
}

TEST_F(BmpFile, LengthAndOverwrite) {
    HandlePtr big(AB(800, 600));
    AH(big.get());
    ASSERT_EQ(BF(big.get(), path().c_str()), 1);
    EXPECT_EQ(ReadFile(path()).size(), 481078u);

    // Smaller than the file already there: leftover bytes would keep the length at 481078 instead
    // of 1078 + 8 * 5.
    HandlePtr small(AB(5, 5));
    AH(small.get());
    ASSERT_EQ(BF(small.get(), path().c_str()), 1);
    EXPECT_EQ(ReadFile(path()).size(), 1118u) << "an existing file is truncated";
}

// In mask mode the file holds the image, not the layer being drawn into;
// what the mask holds reaches the file only once BC has laid it on.
TEST_F(BmpFile, MaskModeWritesTheImageLayer) {
    HandlePtr h(AB(12, 6));
    AH(h.get());
    AW(h.get(), 0, 0, 1200, 600);  // scale 100, origin (0, 0)
    AI(h.get(), 0x000000FF);        // index 2
    AN(h.get(), 0, 0, 300, 200);    // image columns 0..3, rows 0..2
    const DibDescriptor *dib = AC(h.get());
    const size_t stride = dib->stride;  // 12
    const std::vector<uint8_t> image(dib->bits, dib->bits + stride * 6);

    BB(h.get(), 0, 500, 1100, 0);
    // At 100 units a pixel this spans columns 5..10 and rows 1..4, clear of the image's columns
    // 0..3, so a trace of it in the file would show.
    AN(h.get(), 500, 100, 1000, 400);  // mask only
    const Canvas &record = *reinterpret_cast<const Canvas *>(h.get());
    // A shallow copy: the memcmp below compares the pointers themselves, so it notices swapped row
    // tables, while the pixels are held against image.
    const Canvas before = record;
    ASSERT_EQ(BF(h.get(), path().c_str()), 1);
    std::vector<uint8_t> f = ReadFile(path());
    ASSERT_EQ(f.size(), 1078u + image.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), f.begin() + 1078));
    EXPECT_EQ(std::memcmp(&before, &record, sizeof(Canvas)), 0) << "writing changes nothing";

    BC(h.get());
    ASSERT_EQ(BF(h.get(), path().c_str()), 1);
    f = ReadFile(path());
    // Row y starts at 1078 + y * stride, in memory order with no flip; (5, 1) and (10, 4) are
    // opposite corners of the masked rectangle.
    EXPECT_EQ(f[1078 + 1 * stride + 5], 2) << "composited pixel (5, 1)";
    EXPECT_EQ(f[1078 + 4 * stride + 10], 2) << "composited pixel (10, 4)";
    EXPECT_EQ(f[1078 + 5 * stride + 5], 0) << "row 5 was not drawn in the mask";
}

TEST_F(BmpFile, PathsThatCannotBeOpened) {
    HandlePtr h(AB(5, 5));
    // Must succeed: without the folder the first path would name a file that can be created.
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0700), 0);
    const std::string paths[] = {dir + "/sub", dir + "/missing/out.bmp", ""};
    for (const std::string &p : paths) {
        EXPECT_EQ(BF(h.get(), p.c_str()), 0) << p;
    }
    EXPECT_FALSE(Exists(dir + "/missing"));
    // Kept out of the loop because a std::string cannot be built from a null pointer.
    EXPECT_EQ(BF(h.get(), nullptr), 0);
}

// The runs are the file: the same bytes, in the same order.
TEST_F(BmpFile, RunsInMemoryAreTheFile) {
    HandlePtr h(AB(9, 7));
    AH(h.get());
    AI(h.get(), 0x00123456);
    AN(h.get(), 0, 0, 4, 3);
    const Canvas &canvas = *reinterpret_cast<const Canvas *>(h.get());
    uint8_t headers[kBmpHeadersBytes];
    ByteRun runs[kBmpRuns];
    BmpRuns(BmpImageOf(canvas), headers, runs);
    std::vector<uint8_t> joined;
    // Joined in array order without gaps: 1078 bytes of headers and palette, then 7 rows of 12.
    for (const ByteRun &run : runs) {
        const auto *p = static_cast<const uint8_t *>(run.data);
        joined.insert(joined.end(), p, p + run.size);
    }
    EXPECT_EQ(joined.size(), 1078u + 12u * 7u);
    ASSERT_EQ(BF(h.get(), path().c_str()), 1);
    EXPECT_EQ(ReadFile(path()), joined);
}

}  // namespace
}  // namespace peldrin::test
