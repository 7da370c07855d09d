// Character devices of a test's own, made in the test's folder, so that no
// test saves to the system's /dev/null or /dev/full: the tests run as root,
// and a save that wrongly renamed or removed its destination would then
// replace the system's node. Only root may make a device node, and a
// folder on a file system mounted without devices makes it useless; the
// callers skip what needs one where the system refuses it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

namespace peldrin_test {

// The memory devices of major 1: writes to null go nowhere, and every
// write to full fails with ENOSPC.
enum class Device : unsigned { kNull = 3, kFull = 7 };

inline bool IsDevice(const std::string &path, Device device) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && major(info.st_rdev) == 1 &&
           minor(info.st_rdev) == static_cast<unsigned>(device);
}

// Makes `device` as `path`, replacing whatever was there. False, with
// nothing left behind, where the system refuses or the node cannot be
// opened.
inline bool MakeDevice(const std::string &path, Device device) {
    unlink(path.c_str());
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, static_cast<unsigned>(device))) != 0) return false;
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    unlink(path.c_str());
    return false;
}

constexpr const char *kNoOwnDevice = "this system does not let the test make a device node of its own "
                                     "(mknod needs root and a file system that allows devices)";

}  // namespace peldrin_test
