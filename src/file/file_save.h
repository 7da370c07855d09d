// Saving a file whole or not at all: the library's BF and peldrin-draw's
// own image files both go through here.
//
// A regular file, or a name that does not exist yet, is replaced atomically:
// the bytes go to a new file in the same folder, are synced to the disk, and
// that file is then renamed over the destination, so a failure or a crash
// at any point leaves either the old file or the new one. A symbolic link is
// followed to its target, which is replaced, and the link stays. The new
// file takes the permission bits (and, where allowed, the owner) of the file
// it replaces; a new name gets the usual mode under the umask. An existing
// file that may not be written is refused, as opening it would be. The
// temporary file's name holds only the start of the destination's, so that
// a name near the file system's limit can be replaced too.
//
// Anything else (a device, a pipe, a socket) is written in place, and never
// renamed or removed.
#pragma once

#include <cstddef>

namespace peldrin {

struct ByteRun {
    const void *data;
    size_t size;
};

// How the temporary file is made. Where the system can, it has no name
// until its bytes are synced; kNamed is the fallback for the file systems
// that cannot, chosen here only by the tests so that they cover it too.
enum class Temporary { kUnnamedWherePossible, kNamed };

// Writes the runs, one after the other, as the whole content of `path`.
// True when every byte reached the file and the file and its folder were
// synced; false otherwise, with a regular destination left as it was.
bool SaveFile(const char *path, const ByteRun *runs, int count,
              Temporary temporary = Temporary::kUnnamedWherePossible);

}  // namespace peldrin
