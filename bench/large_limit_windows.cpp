// The limit on Windows. Runs are stored here rather than by the C library's
// memset: under Wine that is Wine's msvcrt, which fills a 4 MB run at about
// a quarter of the speed of the machine's own rep stosb (190 against 45 us),
// and the limit is to show the machine. So, as a good memset does:
// overlapping stores of up to 16 bytes (SSE2, the 32-bit baseline), rep
// stosb from 2 KB on (where glibc's memset turns to it too). A BMP write is CreateFile, one WriteFile a part,
// CloseHandle; under Wine it shows what the file layer itself costs there.
#include <emmintrin.h>
#include <windows.h>

#include <cstring>

#include "large_limit.h"
#include "large_scene.h"

namespace peldrin::bench {

namespace {

constexpr uint32_t kRepFrom = 2048;

bool WriteAll(HANDLE file, const Bytes &part) {
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(part.size);
    return WriteFile(file, part.data, count, &written, nullptr) && written == count;
}

}  // namespace

namespace {

// A call a run, as the C library's memset is natively, so that the two
// builds' limits differ in their stores alone.
[[gnu::noinline]] void Fill(unsigned char *p, unsigned char pen, uint32_t n) {
    if (n >= kRepFrom) {
        size_t left = n;
        asm volatile("rep stosb" : "+D"(p), "+c"(left) : "a"(pen) : "memory");
        return;
    }
    const __m128i wide = _mm_set1_epi8(static_cast<char>(pen));
    if (n >= 16) {
        // The last store overlaps the one before it where n is no multiple of 16.
        for (uint32_t k = 0; k + 16 < n; k += 16) _mm_storeu_si128(reinterpret_cast<__m128i *>(p + k), wide);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(p + n - 16), wide);
    } else if (n >= 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p), wide);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p + n - 8), wide);
    } else if (n >= 4) {
        const uint32_t word = pen * 0x01010101u;
        std::memcpy(p, &word, 4);
        std::memcpy(p + n - 4, &word, 4);
    } else {  // 1 to 3 bytes: these three cover them
        p[0] = pen;
        p[n / 2] = pen;
        p[n - 1] = pen;
    }
}

}  // namespace

void StoreRuns(unsigned char *bits, const Run *runs, size_t count, unsigned char pen) {
    for (const Run *r = runs; r != runs + count; ++r) Fill(bits + r->offset, pen, r->length);
}

double TimeBmpWrites(const Bytes (&parts)[3], int count, const char *path) {
    const double t0 = Now();
    for (int i = 0; i < count; ++i) {
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return -1;
        const bool ok = WriteAll(file, parts[0]) && WriteAll(file, parts[1]) && WriteAll(file, parts[2]);
        CloseHandle(file);
        if (!ok) return -1;
    }
    return Now() - t0;
}

}  // namespace peldrin::bench
