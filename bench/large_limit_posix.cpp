// The limit on POSIX systems: memset a run; a BMP write is open, one writev
// of all the parts, close.
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>

#include "large_limit.h"
#include "large_scene.h"

namespace peldrin::bench {

void StoreRuns(unsigned char *bits, const Run *runs, size_t count, unsigned char pen) {
    for (const Run *r = runs; r != runs + count; ++r) std::memset(bits + r->offset, pen, r->length);
}

double TimeBmpWrites(const Bytes (&parts)[3], int count, const char *path) {
    iovec io[3];
    size_t size = 0;
    for (int k = 0; k < 3; ++k) {
        io[k] = {const_cast<void *>(parts[k].data), parts[k].size};
        size += parts[k].size;
    }
    const double t0 = Now();
    for (int i = 0; i < count; ++i) {
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return -1;
        const bool ok = ::writev(fd, io, 3) == static_cast<ssize_t>(size);
        ::close(fd);
        if (!ok) return -1;
    }
    return Now() - t0;
}

}  // namespace peldrin::bench
