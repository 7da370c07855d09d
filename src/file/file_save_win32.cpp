// The Windows side of SaveFile: a temporary file in the destination's
// folder, FlushFileBuffers, then MoveFileEx with MOVEFILE_REPLACE_EXISTING
// and MOVEFILE_WRITE_THROUGH.
//
// The narrow path is read in the ANSI code page, as CreateFileA would, and
// everything after that works on the wide path, so that the name a link
// resolves to survives whatever the code page cannot spell. The temporary
// file is marked for deletion as soon as it exists, and unmarked only once
// its bytes are on the disk: a process killed while writing leaves nothing.
#include <windows.h>

#include <cstdint>
#include <cwchar>

#include "file_save.h"

namespace peldrin {
namespace {

// Paths are held in fixed buffers, so that saving allocates nothing. The
// extended-length prefix of a resolved name counts against this too.
constexpr DWORD kPathChars = 4096;
constexpr size_t kNameKept = 64;
constexpr int kNameTries = 64;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The attributes a replacement carries over: Windows's permission bits.
// Read-only files are refused; access rights come from the folder, as the
// replaced file's usually did.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool WriteAll(HANDLE file, const ByteRun *runs, int count) {
    for (int i = 0; i < count; ++i) {
        const uint8_t *p = static_cast<const uint8_t *>(runs[i].data);
        size_t left = runs[i].size;
        while (left > 0) {
            const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
            DWORD written = 0;
            if (!WriteFile(file, p, chunk, &written, nullptr) || written == 0) return false;
            p += written;
            left -= written;
        }
    }
    return true;
}

bool SetDeleteOnClose(HANDLE file, bool remove) {
    FILE_DISPOSITION_INFO disposition;
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

wchar_t *AppendHex(wchar_t *out, uint32_t value) {
    for (int shift = 28; shift >= 0; shift -= 4) *out++ = L"0123456789abcdef"[(value >> shift) & 0xfu];
    return out;
}

// A name beside `target`: the destination's name behind a tilde, then
// numbers that differ between processes and calls. Exclusive creation
// settles any remaining clash.
bool TemporaryName(const wchar_t *target, wchar_t *out) {
    static volatile LONG calls = 0;
    const wchar_t *name = target;
    for (const wchar_t *p = target; *p != L'\0'; ++p)
        if (*p == L'\\' || *p == L'/') name = p + 1;
    const size_t folder = static_cast<size_t>(name - target);
    size_t kept = std::wcslen(name);
    if (kept > kNameKept) kept = kNameKept;
    if (folder + kept + 32 >= kPathChars) return false;
    const uint32_t call = static_cast<uint32_t>(InterlockedIncrement(&calls));
    wchar_t *p = out;
    std::wmemcpy(p, target, folder);
    p += folder;
    *p++ = L'~';
    std::wmemcpy(p, name, kept);
    p += kept;
    *p++ = L'.';
    p = AppendHex(p, static_cast<uint32_t>(GetCurrentProcessId()));
    p = AppendHex(p, static_cast<uint32_t>(GetTickCount()) ^ (call << 16));
    std::wmemcpy(p, L".tmp", 5);
    return true;
}

}  // namespace

// Windows has one kind of temporary file, marked for deletion until done.
bool SaveFile(const char *path, const ByteRun *runs, int count, Temporary) {
    wchar_t given[kPathChars];
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, given, kPathChars) == 0 || given[0] == L'\0') return false;

    // What the path names now: nothing, a file on a disk, or something else.
    // One open for writing answers it all, and refuses what may not be
    // written (a read-only file, a folder) as a plain open would.
    wchar_t target[kPathChars];
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    HANDLE existing = CreateFileW(given, GENERIC_WRITE | FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
        std::wcscpy(target, given);
    } else if (GetFileType(existing) != FILE_TYPE_DISK) {
        // A console, a pipe or NUL: written in place, with nothing to flush.
        const bool ok = WriteAll(existing, runs, count);
        return CloseHandle(existing) && ok;
    } else {
        // Only the attributes are wanted: GetFileInformationByHandle also
        // asks for the volume's serial number, which costs Wine a tenth of
        // a whole 4 MB save.
        FILE_BASIC_INFO info;
        const bool known = GetFileInformationByHandleEx(existing, FileBasicInfo, &info, sizeof info) != 0;
        // A link is replaced at its target, the name the open file has.
        const DWORD n = GetFinalPathNameByHandleW(existing, target, kPathChars, 0);
        CloseHandle(existing);
        if (!known || (info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) return false;
        if (n == 0 || n >= kPathChars) std::wcscpy(target, given);
        attributes = info.FileAttributes & kKeptAttributes;
        if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    }

    wchar_t temp[kPathChars];
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int i = 0; i < kNameTries && file == INVALID_HANDLE_VALUE; ++i) {
        if (!TemporaryName(target, temp)) return false;
        file = CreateFileW(temp, GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (file == INVALID_HANDLE_VALUE) return false;
    // Marked for deletion at once; a handle that cannot be marked still
    // has the removal below on every failure. (A file created with
    // FILE_FLAG_DELETE_ON_CLOSE would close the instant before this, but
    // Windows never lets that flag be taken back.)
    SetDeleteOnClose(file, true);
    bool ok = WriteAll(file, runs, count) && FlushFileBuffers(file) && SetDeleteOnClose(file, false);
    ok = CloseHandle(file) && ok;
    if (ok && MoveFileExW(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileW(temp);
    return false;
}

}  // namespace peldrin
