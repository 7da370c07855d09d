// The --digest checksum: FNV-1a 64 over the DIB's 40-byte header, its
// 1024-byte palette and its stride x height pixel bytes, in that order,
// read through the descriptor as a host sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "peldrin.h"

namespace script {

constexpr uint64_t kFnvOffsetBasis = 0xCBF29CE484222325ull;

uint64_t Fnv1a64(uint64_t hash, const void *bytes, size_t size);
uint64_t DibDigest(const DibDescriptor &dib);
// 16 lowercase hex digits.
std::string Hex64(uint64_t value);

}  // namespace script
