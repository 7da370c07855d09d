/* fsync and fdatasync that fail with EIO, as on a disk whose write-back
   failed. Loaded with LD_PRELOAD in front of the C library. */
#include <errno.h>
#include <unistd.h>

int fsync(int fd) {
    (void)fd;
    errno = EIO;
    return -1;
}

int fdatasync(int fd) {
    (void)fd;
    errno = EIO;
    return -1;
}
