// The store limit of the BMP writes on Windows: CreateFile, one WriteFile
// each of the file header, the bitmap header with its palette, and the
// pixels, CloseHandle. Under Wine it shows what the file layer itself costs
// there. The drawing workloads have no limit in this build.
#include <windows.h>

#include <cstring>

#include "large_systems.h"

namespace peldrin::bench {

namespace {

void *Open(const Scene &) { return OpenPeldrinCanvas(); }

bool WriteAll(HANDLE file, const void *bytes, DWORD count) {
    DWORD written = 0;
    return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

double Pass(void *state, Workload w, const char *bmpPath) {
    if (w != Workload::Bmp) return -1;
    const DibDescriptor *dib = AC(static_cast<PeldrinHandle>(state));
    const DWORD pixels = static_cast<DWORD>(dib->stride) * kSide, offset = 14 + 1064, size = offset + pixels;
    unsigned char header[14] = {'B', 'M'};
    std::memcpy(header + 2, &size, 4);
    std::memcpy(header + 10, &offset, 4);
    const double t0 = Now();
    for (int i = 0; i < Info(w).count; ++i) {
        HANDLE file = CreateFileA(bmpPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return -1;
        const bool ok = WriteAll(file, header, 14) && WriteAll(file, dib->header, 1064) && WriteAll(file, dib->bits, pixels);
        CloseHandle(file);
        if (!ok) return -1;
    }
    return Now() - t0;
}

void Close(void *state) { BA(static_cast<PeldrinHandle>(state)); }

}  // namespace

const System kLimitDll = {"limit", Open, Pass, Close};

}  // namespace peldrin::bench
