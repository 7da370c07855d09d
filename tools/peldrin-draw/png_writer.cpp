#include "png_writer.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace draw {

namespace {

constexpr size_t kPaletteOffset = 40;  // the palette follows the 40-byte header
// One IDAT chunk per this many deflated bytes: a fixed size, so the
// chunking is the same on every build.
constexpr size_t kChunkBytes = 1 << 16;

void PutBE32(unsigned char *out, uint32_t value) {
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

void Append(std::vector<unsigned char> &out, const unsigned char *data, size_t size) {
    out.insert(out.end(), data, data + size);
}

void AppendChunk(std::vector<unsigned char> &file, const char type[4], const unsigned char *data, size_t size) {
    unsigned char head[8];
    PutBE32(head, static_cast<uint32_t>(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<unsigned char>(type[i]);
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    unsigned char tail[4];
    PutBE32(tail, static_cast<uint32_t>(crc));
    Append(file, head, 8);
    if (size > 0) Append(file, data, size);
    Append(file, tail, 4);
}

const unsigned char *Row(const DibDescriptor &dib, int32_t y) {
    return dib.bits + static_cast<size_t>(y) * dib.stride;
}

int HighestIndex(const DibDescriptor &dib) {
    int highest = 0;
    for (int32_t y = 0; y < dib.height; ++y) {
        const unsigned char *row = Row(dib, y);
        for (int32_t x = 0; x < dib.width; ++x)
            if (row[x] > highest) highest = row[x];
    }
    return highest;
}

// Deflates the rows, top first, each behind its filter byte, into IDAT
// chunks.
bool AppendImageData(const DibDescriptor &dib, std::vector<unsigned char> &file) {
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) return false;
    std::vector<unsigned char> out(kChunkBytes);
    bool ok = true;
    const unsigned char filter = 0;
    // Feeds `size` bytes, writing every chunk that fills; with Z_FINISH,
    // until the stream ends.
    auto feed = [&](const unsigned char *bytes, size_t size, int flush) {
        z.next_in = const_cast<Bytef *>(bytes);
        z.avail_in = static_cast<uInt>(size);
        while (true) {
            const int result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) return false;
            if (z.avail_out == 0) {
                AppendChunk(file, "IDAT", out.data(), out.size());
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                continue;
            }
            // Room left over: deflate took all the input, or ended the stream.
            if (flush != Z_FINISH || result == Z_STREAM_END) return true;
        }
    };
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    for (int32_t y = dib.height - 1; ok && y >= 0; --y) {
        ok = feed(&filter, 1, Z_NO_FLUSH) &&
             feed(Row(dib, y), static_cast<size_t>(dib.width), Z_NO_FLUSH);
    }
    ok = ok && feed(nullptr, 0, Z_FINISH);
    const size_t rest = out.size() - z.avail_out;
    if (ok && rest > 0) AppendChunk(file, "IDAT", out.data(), rest);
    deflateEnd(&z);
    return ok;
}

}  // namespace

bool EncodePng(const DibDescriptor &dib, std::vector<unsigned char> &file) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Append(file, kSignature, 8);

    unsigned char header[13] = {};
    PutBE32(header, static_cast<uint32_t>(dib.width));
    PutBE32(header + 4, static_cast<uint32_t>(dib.height));
    header[8] = 8;  // bit depth
    header[9] = 3;  // colour type: indexed
    AppendChunk(file, "IHDR", header, sizeof header);

    // The DIB's palette is blue, green, red, 0; a PNG's red, green, blue.
    const auto *palette = static_cast<const unsigned char *>(dib.header) + kPaletteOffset;
    const int entries = HighestIndex(dib) + 1;
    unsigned char plte[256 * 3];
    for (int i = 0; i < entries; ++i) {
        plte[3 * i] = palette[4 * i + 2];
        plte[3 * i + 1] = palette[4 * i + 1];
        plte[3 * i + 2] = palette[4 * i];
    }
    AppendChunk(file, "PLTE", plte, static_cast<size_t>(entries) * 3);
    if (!AppendImageData(dib, file)) return false;
    AppendChunk(file, "IEND", nullptr, 0);
    return true;
}

}  // namespace draw
