// The store limit's platform parts, one file a platform: storing its runs,
// and the BMP writes with the platform's plainest file calls.
#pragma once

#include <cstddef>
#include <cstdint>

namespace peldrin::bench {

struct Run {
    uint32_t offset, length;  // length >= 1
};

// Stores `pen` over every run, offsets from `bits`.
void StoreRuns(unsigned char *bits, const Run *runs, size_t count, unsigned char pen);

struct Bytes {
    const void *data;
    size_t size;
};

// Seconds that `count` writes of the parts (file header, bitmap header with
// its palette, pixels) into a new file at `path` took; negative when one failed.
double TimeBmpWrites(const Bytes (&parts)[3], int count, const char *path);

}  // namespace peldrin::bench
