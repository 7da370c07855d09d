// Writing a file whole or not at all, for the images the tool writes itself
// (the library's BF does the same for its BMP files).
//
// A regular file, or a name that does not exist yet, gets its bytes in a
// new file beside it, created exclusively, flushed and synced, then renamed
// over it (and the folder synced): a failure at any point leaves the old
// file as it was, and the new file is removed. A symbolic link is followed
// to the file it names, which is replaced, so the link stays a link. The
// new file keeps the old one's permission bits (on Windows its hidden,
// system and archive attributes), or gets the usual mode under the umask.
// An existing file that may not be written is refused. A process killed
// while writing leaves the old file too, but may leave the temporary one
// (named after it, behind a dot or a tilde) beside it.
//
// Anything else (a device, a pipe, NUL) is written in place and never
// renamed or removed. On Windows the path is read in the ANSI code page, as
// fopen reads it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace draw {

// Writes what `write` puts into the stream it is given as the whole content
// of `path`. `write` returns false when it failed. True when every byte
// reached the file and, for a regular file, the disk.
bool ReplaceWhole(const std::string &path, const std::function<bool(std::FILE *)> &write);

}  // namespace draw
