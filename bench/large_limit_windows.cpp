// The limit on Windows. Runs are stored here rather than by the C library's
// memset: under Wine that is Wine's msvcrt, which fills a 4 MB run at about
// a quarter of the speed of the machine's own rep stosb (190 against 45 us),
// and the limit is to show the machine. So as glibc's memset does it for the
// native limit: the widest stores the processor has (16 bytes with SSE2, the
// 32-bit baseline; 32 with AVX2; with AVX-512 up to 64, and a masked store
// below 32 bytes), overlapping at the ends, and rep stosb from 2 KB on. A BMP
// write is CreateFile, one WriteFile a part, CloseHandle; under Wine it shows
// what the file layer itself costs there.
#include <immintrin.h>
#include <windows.h>

#include <cstring>

#include "large_limit.h"
#include "large_scene.h"

namespace peldrin::bench {

namespace {

constexpr uint32_t kRepFrom = 2048;

// sizeof v <= n: stores of v, overlapping at both ends and looping only past
// 4 of them, so that lengths that vary from run to run cost no mispredicted
// loop exits below that. Inlined, v stays in a register of its width.
template <typename V>
[[gnu::always_inline]] inline void FillWide(unsigned char *p, const V &v, uint32_t n) {
    constexpr uint32_t W = sizeof v;
    if (n <= 2 * W) {
        std::memcpy(p, &v, W);
        std::memcpy(p + n - W, &v, W);
        return;
    }
    if (n > 4 * W) {
        for (uint32_t k = 0; k < n - 4 * W; k += W) std::memcpy(p + k, &v, W);
        p += n - 4 * W;
        n = 4 * W;
    }
    if (n > 2 * W) {
        std::memcpy(p, &v, W);
        std::memcpy(p + W, &v, W);
    }
    std::memcpy(p + n - 2 * W, &v, W);
    std::memcpy(p + n - W, &v, W);
}

// Up to 31 bytes: 16-byte stores are SSE2, the 32-bit baseline.
[[gnu::always_inline]] inline void FillShort(unsigned char *p, unsigned char pen, uint32_t n) {
    if (n >= 16) {
        FillWide(p, _mm_set1_epi8(static_cast<char>(pen)), n);
    } else if (n >= 8) {
        FillWide(p, pen * 0x0101010101010101u, n);
    } else if (n >= 4) {
        FillWide(p, pen * 0x01010101u, n);
    } else {  // 1 to 3 bytes: these three cover them
        p[0] = pen;
        p[n / 2] = pen;
        p[n - 1] = pen;
    }
}

inline void FillLong(unsigned char *p, unsigned char pen, uint32_t n) {
    size_t left = n;
    asm volatile("rep stosb" : "+D"(p), "+c"(left) : "a"(pen) : "memory");
}

// Each called once a run, as the C library's memset is natively (through
// the PLT), so that the two builds' limits differ in their stores and their
// calling conventions alone.
[[gnu::noinline]] void FillSse2(unsigned char *p, unsigned char pen, uint32_t n) {
    if (n >= kRepFrom) return FillLong(p, pen, n);
    if (n < 32) return FillShort(p, pen, n);
    FillWide(p, _mm_set1_epi8(static_cast<char>(pen)), n);
}

// Up to 32 bytes one masked store, so no branch on the length at all, as
// glibc's memset does where the processor has AVX-512.
[[gnu::noinline, gnu::target("avx512bw,avx512vl,bmi2")]] void FillAvx512(unsigned char *p, unsigned char pen,
                                                                         uint32_t n) {
    if (n >= kRepFrom) return FillLong(p, pen, n);
    const __m256i wide = _mm256_set1_epi8(static_cast<char>(pen));
    if (n <= 32) return _mm256_mask_storeu_epi8(p, _bzhi_u32(~0u, n), wide);
    if (n <= 64) return FillWide(p, wide, n);
    FillWide(p, _mm512_set1_epi8(static_cast<char>(pen)), n);
}

[[gnu::noinline, gnu::target("avx2")]] void FillAvx2(unsigned char *p, unsigned char pen, uint32_t n) {
    if (n >= kRepFrom) return FillLong(p, pen, n);
    if (n < 32) return FillShort(p, pen, n);
    FillWide(p, _mm256_set1_epi8(static_cast<char>(pen)), n);
}

bool WriteAll(HANDLE file, const Bytes &part) {
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(part.size);
    return WriteFile(file, part.data, count, &written, nullptr) && written == count;
}

}  // namespace

void StoreRuns(unsigned char *bits, const Run *runs, size_t count, unsigned char pen) {
    // The widest stores the processor has, as a good memset picks them.
    static void (*const fill)(unsigned char *, unsigned char, uint32_t) =
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2")
            ? FillAvx512
        : __builtin_cpu_supports("avx2") ? FillAvx2
                                         : FillSse2;
    for (const Run *r = runs; r != runs + count; ++r) fill(bits + r->offset, pen, r->length);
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
