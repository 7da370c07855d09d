// The one run primitive: fill columns x0..x1 of one row with the pen.
//
// Callers clip first; this trusts its arguments. Every variant writes
// exactly the bytes of the plain byte loop `FillBytesPlain`: the pen index
// into each of the n bytes, nothing before and nothing after. The wide
// stores may cover some bytes twice; a byte stored twice with the pen holds
// the pen, and no one reads the row in between, so the result is the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "canvas/fast_paths.h"
#include "canvas/fill_bytes.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PELDRIN_RUN_FILL_SSE2 1
#endif

namespace peldrin {

// The reference the wide stores are compared with, byte for byte.
inline void FillBytesPlain(uint8_t *p, size_t n, uint8_t pen) {
    for (size_t i = 0; i < n; ++i) p[i] = pen;
}

namespace run_fill_detail {

// memcpy keeps the word stores free of aliasing and alignment traps; the
// compiler turns each into one unaligned store.
inline void Store4(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }
inline void Store8(uint8_t *p, uint64_t v) { std::memcpy(p, &v, 8); }

}  // namespace run_fill_detail

// From kLongRun bytes on, runs go to the C library's memset (64-bit, where
// it may use wider stores than SSE2, and on targets without SSE2) or to the
// string store (32-bit x86).
#if defined(__i386__)
constexpr size_t kLongRun = 2048;
#else
constexpr size_t kLongRun = 512;
#endif

inline void FillLongRun(uint8_t *p, size_t n, uint8_t pen) {
#if defined(__i386__)
    FillBytesByString(p, n, pen);
#else
    std::memset(p, pen, n);
#endif
}

// Stores the low byte of penWord into the n bytes from p on (n may be 0).
//
// A run of 4 to 32 bytes is two overlapping stores of the widest size that
// fits, one from each end. Up to 64 bytes, 16 bytes at the start and 32 at
// the end leave at most 16 bytes from p + 16 on, which the aligned pair from
// the first 16-byte boundary after p covers (when anything is left, n > 48,
// so the pair fits). Up to 128 bytes, four 16-byte stores from each end
// cover the run. A longer run adds aligned 16-byte
// blocks from the first boundary after its start, which lies at most 16
// bytes in; the end stores cover what the blocks leave, so no byte is left
// out. Runs of kLongRun bytes and more go to
// FillLongRun, and so do all runs over 16 bytes without SSE2.
inline void FillBytes(uint8_t *p, size_t n, uint32_t penWord) {
    using run_fill_detail::Store4;
    using run_fill_detail::Store8;
    if (!kFastPaths) {
        FillBytesPlain(p, n, static_cast<uint8_t>(penWord));
        return;
    }
    if (n < 4) {
        const uint8_t pen = static_cast<uint8_t>(penWord);
        if (n != 0) {
            p[0] = pen;
            p[n - 1] = pen;
            if (n == 3) p[1] = pen;
        }
        return;
    }
    if (n <= 8) {
        Store4(p, penWord);
        Store4(p + n - 4, penWord);
        return;
    }
    if (n <= 16) {
#if defined(PELDRIN_RUN_FILL_SSE2) && !defined(__x86_64__) && !defined(_M_X64)
        // Without 64-bit registers the 8-byte pattern would go through the
        // stack and out as four word stores; the low half of an SSE2
        // register is one store each.
        const __m128i pen8 = _mm_set1_epi32(static_cast<int>(penWord));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p), pen8);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p + n - 8), pen8);
#else
        const uint64_t pen8 = static_cast<uint64_t>(penWord) << 32 | penWord;
        Store8(p, pen8);
        Store8(p + n - 8, pen8);
#endif
        return;
    }
#if defined(PELDRIN_RUN_FILL_SSE2)
    if (n >= kLongRun) {
        FillLongRun(p, n, static_cast<uint8_t>(penWord));
        return;
    }
    const __m128i pen16 = _mm_set1_epi32(static_cast<int>(penWord));
    const auto store = [pen16](uint8_t *at) { _mm_storeu_si128(reinterpret_cast<__m128i *>(at), pen16); };
    uint8_t *const end = p + n;
    store(p);
    store(end - 16);
    if (n <= 32) return;
    uint8_t *q = p + (16 - (reinterpret_cast<uintptr_t>(p) & 15u));
    if (n <= 64) {
        // The pair goes in whenever it fits, needed or not: on the disks'
        // runs that measured faster than storing it only from 49 bytes on,
        // and faster than four unaligned stores.
        store(end - 32);
        if (end - q >= 32) {
            _mm_store_si128(reinterpret_cast<__m128i *>(q), pen16);
            _mm_store_si128(reinterpret_cast<__m128i *>(q + 16), pen16);
        }
        return;
    }
    store(p + 16);
    store(end - 32);
    store(p + 32);
    store(p + 48);
    store(end - 64);
    store(end - 48);
    if (n <= 128) return;
    // Aligned pairs from the first 16-byte boundary after p while a whole
    // pair fits; the last 64 bytes are stored already, so what the pairs
    // leave (less than 32 bytes) is covered.
    for (size_t pairs = static_cast<size_t>(end - q) / 32; pairs != 0; --pairs, q += 32) {
        _mm_store_si128(reinterpret_cast<__m128i *>(q), pen16);
        _mm_store_si128(reinterpret_cast<__m128i *>(q + 16), pen16);
    }
#else
    FillLongRun(p, n, static_cast<uint8_t>(penWord));
#endif
}

// Columns x0..x1 inclusive of the row; both on the layer, x0 <= x1.
inline void FillRun(uint8_t *row, int32_t x0, int32_t x1, uint32_t penWord) {
    FillBytes(row + x0, static_cast<size_t>(x1 - x0) + 1, penWord);
}

}  // namespace peldrin
