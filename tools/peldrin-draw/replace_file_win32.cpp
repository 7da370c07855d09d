// The Windows side of ReplaceWhole: a temporary file beside the target,
// FlushFileBuffers, then MoveFileEx with MOVEFILE_REPLACE_EXISTING and
// MOVEFILE_WRITE_THROUGH.
//
// The narrow path is read in the ANSI code page, as fopen reads it, and
// everything after that works on the wide path, so that the name a link
// resolves to survives whatever the code page cannot spell.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <string>

#include "replace_file.h"

namespace draw {
namespace {

constexpr int kNameTries = 100;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The attributes a replacement carries over, Windows's permission bits.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Hands `handle` to a stream, which then owns it; on failure it is closed.
std::FILE *StreamOf(HANDLE handle) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE *file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
    return file;
}

// Writes through `file`, then flushes it: to the disk when `sync`.
bool WriteAndClose(std::FILE *file, HANDLE handle, bool sync,
                   const std::function<bool(std::FILE *)> &write) {
    if (file == nullptr) return false;
    bool ok = write(file);
    ok = std::fflush(file) == 0 && ok;
    ok = ok && (!sync || FlushFileBuffers(handle));
    return std::fclose(file) == 0 && ok;
}

std::wstring Hex(uint32_t value) {
    std::wstring out(8, L'0');
    for (int i = 7; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = L"0123456789abcdef"[value & 0xfu];
    return out;
}

}  // namespace

bool ReplaceWhole(const std::string &path, const std::function<bool(std::FILE *)> &write) {
    const int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (path.empty() || n <= 0) return false;
    std::wstring given(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &given[0], n);
    given.resize(static_cast<size_t>(n - 1));

    // What the path names now: nothing, a file on a disk, or something else.
    // One open for writing answers it all, and refuses what may not be
    // written (a read-only file, a folder) as fopen would.
    std::wstring target = given;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    HANDLE existing = CreateFileW(given.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    } else if (GetFileType(existing) != FILE_TYPE_DISK) {
        // A console, a pipe or NUL, written through this same handle: a
        // pipe opened twice would show its reader an end between.
        return WriteAndClose(StreamOf(existing), existing, false, write);
    } else {
        BY_HANDLE_FILE_INFORMATION info;
        const bool known = GetFileInformationByHandle(existing, &info) != 0;
        // A link is replaced at its target, the name the open file has.
        wchar_t resolved[MAX_PATH * 8];
        const DWORD length = GetFinalPathNameByHandleW(existing, resolved, sizeof resolved / sizeof *resolved, 0);
        CloseHandle(existing);
        if (!known || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
            return false;
        if (length > 0 && length < sizeof resolved / sizeof *resolved) target.assign(resolved, length);
        attributes = info.dwFileAttributes & kKeptAttributes;
        if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    }

    // A name beside the target, behind a tilde and before the process's
    // number and a count; exclusive creation settles any clash.
    static volatile LONG calls = 0;
    const size_t name = target.find_last_of(L"\\/") + 1;  // 0 when there is no folder
    std::wstring temp;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int i = 0; i < kNameTries && handle == INVALID_HANDLE_VALUE; ++i) {
        temp = target.substr(0, name) + L"~" + target.substr(name) + L"." + Hex(GetCurrentProcessId()) +
               Hex(static_cast<uint32_t>(InterlockedIncrement(&calls))) + L".tmp";
        handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (handle == INVALID_HANDLE_VALUE) return false;
    if (WriteAndClose(StreamOf(handle), handle, true, write) &&
        MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temp.c_str());
    return false;
}

}  // namespace draw
