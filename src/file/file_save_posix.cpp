// The POSIX side of SaveFile: a temporary file in the destination's folder,
// fsync, rename, fsync of the folder.
//
// On Linux the temporary file is made without a name (O_TMPFILE) and only
// linked into the folder once its bytes are on the disk, just before the
// rename: a process killed while writing then leaves nothing behind. Where
// the file system cannot do that, it is a named file created exclusively.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "file_save.h"

namespace peldrin {
namespace {

// The kernel's own limit on the links one path may pass through.
constexpr int kMaxLinks = 40;
// The destination's name in a temporary name is cut to this many bytes, so
// that the name stays within the file system's limit.
constexpr size_t kNameKept = 64;
constexpr int kMaxRuns = 8;

// A path held in a fixed buffer, so that saving allocates nothing.
struct Path {
    char text[PATH_MAX];
    size_t length = 0;

    bool Set(const char *from, size_t n) {
        if (n >= sizeof text) return false;
        std::memcpy(text, from, n);
        text[n] = '\0';
        length = n;
        return true;
    }
    // Replaces everything after the last slash with `tail`.
    bool ReplaceName(const char *tail, size_t n) {
        const char *slash = std::strrchr(text, '/');
        const size_t keep = slash == nullptr ? 0 : static_cast<size_t>(slash - text) + 1;
        if (keep + n >= sizeof text) return false;
        std::memmove(text + keep, tail, n);
        text[keep + n] = '\0';
        length = keep + n;
        return true;
    }
};

// Follows symbolic links from `path` to the name the file itself has, which
// need not exist yet. False when the links loop or a name is too long.
bool ResolveLinks(const char *path, Path &out) {
    if (!out.Set(path, std::strlen(path))) return false;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info;
        if (lstat(out.text, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t n = readlink(out.text, link, sizeof link);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof link) return false;
        const size_t length = static_cast<size_t>(n);
        // An absolute link replaces the path; a relative one its last name.
        if (!(link[0] == '/' ? out.Set(link, length) : out.ReplaceName(link, length))) return false;
    }
    return false;
}

// Splits `target` into its folder ("." when it has none) and its name.
// False when the name is empty, as in "dir/".
bool SplitFolder(const Path &target, Path &folder, const char *&name) {
    const char *slash = std::strrchr(target.text, '/');
    if (slash == nullptr) {
        name = target.text;
        folder.Set(".", 1);
    } else {
        name = slash + 1;
        const size_t keep = slash == target.text ? 1 : static_cast<size_t>(slash - target.text);
        folder.Set(target.text, keep);
    }
    return *name != '\0';
}

bool WriteAll(int fd, const ByteRun *runs, int count) {
    if (count > kMaxRuns) return false;
    struct iovec pieces[kMaxRuns];
    int first = 0;
    for (int i = 0; i < count; ++i) {
        pieces[i].iov_base = const_cast<void *>(runs[i].data);
        pieces[i].iov_len = runs[i].size;
    }
    for (;;) {
        while (first < count && pieces[first].iov_len == 0) ++first;
        if (first == count) return true;
        const ssize_t written = writev(fd, pieces + first, count - first);
        if (written < 0 && errno == EINTR) continue;
        // Nothing taken of something to write is as much a failure as an
        // error: a device that never takes more must not hang the call.
        if (written <= 0) return false;
        // A short write: skip what went, and go on with the rest.
        size_t left = static_cast<size_t>(written);
        while (first < count && left >= pieces[first].iov_len) left -= pieces[first++].iov_len;
        if (first < count) {
            pieces[first].iov_base = static_cast<char *>(pieces[first].iov_base) + left;
            pieces[first].iov_len -= left;
        }
    }
}

bool CloseChecked(int fd) { return close(fd) == 0 || errno == EINTR; }

// fsync where the file supports it: pipes and some devices cannot be
// synced, which is no fault of the data.
bool SyncIfPossible(int fd) {
    if (fsync(fd) == 0) return true;
    return errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

bool WriteInPlace(const char *path, const ByteRun *runs, int count) {
    const int fd = open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, runs, count);
    ok = SyncIfPossible(fd) && ok;
    return CloseChecked(fd) && ok;
}

// A name in `folder` for the new file: the destination's name behind a dot,
// then a number that differs between processes and calls. Exclusive
// creation settles any remaining clash.
bool TemporaryName(const Path &folder, const char *name, Path &out) {
    static std::atomic<uint32_t> calls{0};
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const uint32_t salt = static_cast<uint32_t>(now.tv_nsec) ^ (static_cast<uint32_t>(now.tv_sec) << 20);
    const uint32_t call = calls.fetch_add(1, std::memory_order_relaxed);
    const size_t kept = std::min(std::strlen(name), kNameKept);
    char tail[kNameKept + 40];
    const int n = std::snprintf(tail, sizeof tail, ".%.*s.%08x%08x%04x.tmp", static_cast<int>(kept), name,
                                static_cast<uint32_t>(getpid()), salt, call & 0xffffu);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof tail) return false;
    if (!out.Set(folder.text, folder.length)) return false;
    if (out.length + 1 + static_cast<size_t>(n) >= sizeof out.text) return false;
    out.text[out.length++] = '/';
    std::memcpy(out.text + out.length, tail, static_cast<size_t>(n) + 1);
    out.length += static_cast<size_t>(n);
    return true;
}

constexpr int kNameTries = 64;

// The new file, without a name where the system can do that.
int CreateUnnamed(const Path &folder) {
#ifdef O_TMPFILE
    return open(folder.text, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

int CreateNamed(const Path &folder, const char *name, Path &temp) {
    for (int i = 0; i < kNameTries; ++i) {
        if (!TemporaryName(folder, name, temp)) return -1;
        const int fd = open(temp.text, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the unnamed file `fd` a temporary name in `folder`.
bool LinkUnnamed(int fd, const Path &folder, const char *name, Path &temp) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int i = 0; i < kNameTries; ++i) {
        if (!TemporaryName(folder, name, temp)) return false;
        if (linkat(AT_FDCWD, self, AT_FDCWD, temp.text, AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno == EEXIST) continue;
        // Without /proc, only a privileged process may link a descriptor.
        if (errno != ENOENT) return false;
        if (linkat(fd, "", AT_FDCWD, temp.text, AT_EMPTY_PATH) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

bool SyncFolder(const Path &folder) {
    const int fd = open(folder.text, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = SyncIfPossible(fd);
    return CloseChecked(fd) && ok;
}

}  // namespace

bool SaveFile(const char *path, const ByteRun *runs, int count, Temporary temporary) {
    Path target;
    if (!ResolveLinks(path, target)) return false;
    struct stat old;
    const bool exists = stat(target.text, &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(path, runs, count);
    if (exists) {
        // Renaming needs only the folder's permission; a file that may not
        // be written is refused as opening it would be.
        const int probe = open(target.text, O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return false;
        close(probe);
    }
    Path folder;
    const char *name = nullptr;
    if (!SplitFolder(target, folder, name)) return false;

    // `named` once the new file has a name of ours in the folder, which
    // must then go again on failure.
    Path temp;
    bool named = false;
    int fd = -1;
    if (temporary == Temporary::kUnnamedWherePossible) {
        fd = CreateUnnamed(folder);
        // Only a file system without unnamed files falls back to a name.
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    }
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        fd = CreateNamed(folder, name, temp);
        if (fd < 0) return false;
        named = true;
    }
    bool ok = true;
    if (exists) {
        // The owner where the system allows it; then the mode, which a
        // change of owner may have cleared bits of.
        const int owner = fchown(fd, old.st_uid, old.st_gid);
        (void)owner;
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, runs, count) && fsync(fd) == 0;
    if (ok && unnamed) ok = named = LinkUnnamed(fd, folder, name, temp);
    ok = CloseChecked(fd) && ok;
    if (ok && rename(temp.text, target.text) == 0) return SyncFolder(folder);
    if (named) unlink(temp.text);
    return false;
}

}  // namespace peldrin
