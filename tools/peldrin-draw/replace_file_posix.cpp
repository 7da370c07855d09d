// The POSIX side of ReplaceWhole: a named temporary file in the target's
// folder, fsync, rename, fsync of the folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "replace_file.h"

namespace draw {
namespace {

// The kernel's own limit on the links one path may pass through.
constexpr int kMaxLinks = 40;
constexpr int kNameTries = 100;

std::string FolderOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links from `path` to the name the file itself has, which
// need not exist yet. False when the links loop or cannot be read.
bool ResolveLinks(const std::string &path, std::string &out) {
    out = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info;
        if (lstat(out.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t n = readlink(out.c_str(), link, sizeof link);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof link) return false;
        const std::string to(link, static_cast<size_t>(n));
        // An absolute link replaces the path; a relative one its last name.
        const size_t slash = out.rfind('/');
        out = to[0] == '/' || slash == std::string::npos ? to : out.substr(0, slash + 1) + to;
    }
    return false;
}

bool WriteInPlace(const std::string &path, const std::function<bool(std::FILE *)> &write) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = write(file);
    ok = std::fflush(file) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

// A new file beside `target`, its name behind a dot and before the
// process's number and a count; exclusive creation settles any clash.
int CreateTemporary(const std::string &target, std::string &temp) {
    static unsigned calls = 0;
    const size_t slash = target.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    for (int i = 0; i < kNameTries; ++i) {
        temp = target.substr(0, name) + "." + target.substr(name) + "." + std::to_string(getpid()) + "." +
               std::to_string(calls++) + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Folders and some file systems cannot be synced, which is no fault of
// the data.
bool SyncFolder(const std::string &folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
    return close(fd) == 0 && ok;
}

}  // namespace

bool ReplaceWhole(const std::string &path, const std::function<bool(std::FILE *)> &write) {
    std::string target;
    if (path.empty() || path.back() == '/' || !ResolveLinks(path, target)) return false;
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(path, write);
    if (exists) {
        // Renaming needs only the folder's permission; a file that may not
        // be written is refused as opening it would be.
        const int probe = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return false;
        close(probe);
    }

    std::string temp;
    const int fd = CreateTemporary(target, temp);
    if (fd < 0) return false;
    bool ok = true;
    if (exists) {
        // The owner where the system allows it; then the mode, which a
        // change of owner may have cleared bits of.
        const int owner = fchown(fd, old.st_uid, old.st_gid);
        (void)owner;
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    std::FILE *file = ok ? fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    ok = write(file);
    ok = std::fflush(file) == 0 && ok;
    ok = ok && fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (ok && rename(temp.c_str(), target.c_str()) == 0) return SyncFolder(FolderOf(target));
    unlink(temp.c_str());
    return false;
}

}  // namespace draw
