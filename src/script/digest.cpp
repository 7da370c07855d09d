#include "digest.h"

#include <cstdio>

namespace script {

namespace {
constexpr uint64_t kFnvPrime = 0x100000001B3ull;
constexpr size_t kHeaderBytes = 40;
constexpr size_t kPaletteBytes = 256 * 4;
}  // namespace

uint64_t Fnv1a64(uint64_t hash, const void *bytes, size_t size) {
    const auto *p = static_cast<const unsigned char *>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= kFnvPrime;
    }
    return hash;
}

uint64_t DibDigest(const DibDescriptor &dib) {
    const auto *header = static_cast<const unsigned char *>(dib.header);
    const size_t pixelBytes = static_cast<size_t>(dib.stride) * static_cast<size_t>(dib.height);
    uint64_t hash = Fnv1a64(kFnvOffsetBasis, header, kHeaderBytes);
    hash = Fnv1a64(hash, header + kHeaderBytes, kPaletteBytes);
    return Fnv1a64(hash, dib.bits, pixelBytes);
}

std::string Hex64(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace script
