/*
 * PELDRIN.dll as a Windows host meets it, run under Wine by CTest.
 *
 *   peldrin_conformance OUTPUT-PREFIX
 *
 * 1. The DLL is loaded with LoadLibrary (the program does not import it).
 * 2. Every export of the module definition resolves by name and by
 *    ordinal, both to one address; decorated names and unused ordinals do
 *    not resolve.
 * 3. The DibDescriptor returned by AC is read at its raw offsets: 0, 4,
 *    8, 12, 16, 20, 22, 24 in the 32-bit DLL, 0, 8, 16, 24, 28, 32, 34, 36
 *    in the 64-bit one.
 * 4. A canvas made after a freed one that the host painted over has
 *    pixels of 0.
 * 5. The scene is replayed through the resolved entry points, writing
 *    OUTPUT-PREFIX.dump and .bmp (CTest compares them with the native
 *    build's). The 32-bit program replays it again with the stack pushed
 *    4, 8 and 12 bytes off the 16-byte alignment that gcc's i686 code
 *    assumes; those runs must not fault and must write the same bytes.
 *    (x64 callers always keep the stack 16-byte aligned.)
 */
#include <windows.h>

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "scene_api.h"

static int checks;
static int failures;

static void Check(int ok, const char *what, const char *detail) {
    ++checks;
    if (ok) return;
    ++failures;
    fprintf(stderr, "FAIL: %s%s%s\n", what, detail[0] != '\0' ? ": " : "", detail);
}

/* ---- The exports of the module definition. */

typedef struct ExportEntry {
    const char *name;
    unsigned ordinal;
} ExportEntry;

static const ExportEntry kExports[] = {
#define PELDRIN_EXPORT(name, ordinal) {#name, ordinal},
#include "peldrin_export_list.h"
#undef PELDRIN_EXPORT
};
enum { kExportCount = sizeof kExports / sizeof kExports[0], kHighestOrdinal = 63 };

/* Looks an export up by name and by ordinal; both must give one address. */
static FARPROC Resolve(HMODULE module, const char *name, unsigned ordinal) {
    char detail[96];
    FARPROC byName = GetProcAddress(module, name);
    FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
    sprintf(detail, "%s, ordinal %u", name, ordinal);
    Check(byName != NULL, "export resolves by name", detail);
    Check(byOrdinal != NULL, "export resolves by ordinal", detail);
    Check(byName == byOrdinal, "name and ordinal give the same address", detail);
    return byName;
}

static void ResolveAll(HMODULE module, PeldrinApi *api) {
    memset(api, 0, sizeof *api);
#define PELDRIN_EXPORT(name, ordinal) \
    api->name = (__typeof__(api->name))(void (*)(void))Resolve(module, #name, ordinal);
#include "peldrin_export_list.h"
#undef PELDRIN_EXPORT
}

/* Plain names only: no leading underscore, no stdcall suffix; and no
 * ordinal outside the definition leads anywhere. */
static void CheckNothingElseResolves(HMODULE module) {
    char name[32];
    unsigned ordinal;
    size_t i;
    for (i = 0; i < kExportCount; ++i) {
        sprintf(name, "_%s", kExports[i].name);
        Check(GetProcAddress(module, name) == NULL, "decorated name does not resolve", name);
        sprintf(name, "%s@0", kExports[i].name);
        Check(GetProcAddress(module, name) == NULL, "decorated name does not resolve", name);
    }
    for (ordinal = 1; ordinal <= kHighestOrdinal; ++ordinal) {
        int listed = 0;
        for (i = 0; i < kExportCount; ++i) listed |= kExports[i].ordinal == ordinal;
        if (listed) continue;
        sprintf(name, "ordinal %u", ordinal);
        Check(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)) == NULL,
              "unused ordinal does not resolve", name);
    }
}

/* ---- The DibDescriptor, read at its raw offsets as a host written in
 * any language would. */

/* This program's own view of the header must be the raw layout, or the
 * raw reads below would only compare the header with itself. */
#if defined(_WIN64)
enum { kPtr = 8 };
#else
enum { kPtr = 4 };
#endif
_Static_assert(sizeof(void *) == kPtr, "pointer width");
_Static_assert(offsetof(DibDescriptor, header) == kPtr, "header after block");
_Static_assert(offsetof(DibDescriptor, bits) == 2 * kPtr, "bits after header");
_Static_assert(offsetof(DibDescriptor, width) == 3 * kPtr, "width after bits");
_Static_assert(offsetof(DibDescriptor, height) == 3 * kPtr + 4, "height after width");
_Static_assert(offsetof(DibDescriptor, bitCount) == 3 * kPtr + 8, "bitCount after height");
_Static_assert(offsetof(DibDescriptor, stride) == 3 * kPtr + 10, "stride after bitCount");
_Static_assert(offsetof(DibDescriptor, bytesPerPixel) == 3 * kPtr + 12, "bytesPerPixel last");

static uint32_t Raw32(const unsigned char *p, size_t offset) {
    return (uint32_t)p[offset] | (uint32_t)p[offset + 1] << 8 | (uint32_t)p[offset + 2] << 16 |
           (uint32_t)p[offset + 3] << 24;
}
static uint32_t Raw16(const unsigned char *p, size_t offset) {
    return (uint32_t)p[offset] | (uint32_t)p[offset + 1] << 8;
}
/* The offsets written out, so that no change of the header's layout can
 * pass unseen. */
typedef struct DescriptorOffsets {
    size_t block, header, bits, width, height, bitCount, stride, bytesPerPixel;
} DescriptorOffsets;
#if defined(_WIN64)
static const DescriptorOffsets kAt = {0, 8, 16, 24, 28, 32, 34, 36};
#else
static const DescriptorOffsets kAt = {0, 4, 8, 12, 16, 20, 22, 24};
#endif

/* A pointer field, little-endian, kPtr bytes wide. */
static uintptr_t RawPtr(const unsigned char *p, size_t offset) {
    uint64_t value = Raw32(p, offset);
    if (kPtr == 8) value |= (uint64_t)Raw32(p, offset + 4) << 32;
    return (uintptr_t)value;
}

static void CheckDescriptor(const PeldrinApi *api, int32_t askWidth, int32_t askHeight,
                            uint32_t width, uint32_t height, uint32_t stride) {
    char detail[96];
    PeldrinHandle c = api->AB(askWidth, askHeight);
    const unsigned char *raw;
    const unsigned char *block;
    sprintf(detail, "AB(%ld, %ld)", (long)askWidth, (long)askHeight);
    Check(c != NULL, "canvas created", detail);
    if (c == NULL) return;
    raw = (const unsigned char *)api->AC(c);
    Check(raw != NULL && raw == (const unsigned char *)api->AC(c), "AC gives one pointer", detail);
    block = (const unsigned char *)RawPtr(raw, kAt.block);
    Check(block != NULL, "block at its offset", detail);
    Check(RawPtr(raw, kAt.header) == RawPtr(raw, kAt.block), "header equals block", detail);
    Check(RawPtr(raw, kAt.bits) == RawPtr(raw, kAt.header) + 1064u, "bits are header + 1064",
          detail);
    Check(Raw32(raw, kAt.width) == width, "width at its offset", detail);
    Check(Raw32(raw, kAt.height) == height, "height at its offset", detail);
    Check(Raw16(raw, kAt.bitCount) == 8, "bitCount at its offset", detail);
    Check(Raw16(raw, kAt.stride) == stride, "stride at its offset", detail);
    Check(Raw16(raw, kAt.bytesPerPixel) == 1, "bytesPerPixel at its offset", detail);
    if (block != NULL) {
        size_t i;
        int zeros = 1;
        Check(Raw32(block, 0) == 40 && Raw32(block, 4) == width && Raw32(block, 8) == height,
              "bitmap header size, width, height", detail);
        Check(Raw16(block, 12) == 1 && Raw16(block, 14) == 8 && Raw32(block, 16) == 0,
              "bitmap header planes, bit count, compression", detail);
        Check(Raw32(block, 20) == stride * height, "bitmap header image size", detail);
        for (i = 24; i < 40; ++i) zeros &= block[i] == 0;
        Check(zeros, "bitmap header resolution and colour counts are 0", detail);
        Check(Raw32(block, 40) == 0 && Raw32(block, 44) == 0x00FFFFFFu,
              "palette entries 0 and 1 are black and white", detail);
    }
    api->BA(c);
}

/* A new canvas made after a freed one of the same size, whose pixels the
 * host painted over, padding too: the heap is likeliest to hand those
 * blocks back, and none of their bytes may show. */
static void CheckFreshCanvasIsBlank(const PeldrinApi *api, int32_t width, int32_t height) {
    char detail[96];
    PeldrinHandle old = api->AB(width, height);
    PeldrinHandle c;
    sprintf(detail, "AB(%ld, %ld) after a dirtied one", (long)width, (long)height);
    Check(old != NULL, "canvas created", detail);
    if (old == NULL) return;
    memset(api->AC(old)->bits, 0xA5, (size_t)api->AC(old)->stride * (size_t)height);
    api->BA(old);
    c = api->AB(width, height);
    Check(c != NULL, "canvas created", detail);
    if (c != NULL) {
        const DibDescriptor *dib = api->AC(c);
        size_t size = (size_t)dib->stride * (size_t)dib->height;
        size_t nonZero = 0;
        size_t i;
        for (i = 0; i < size; ++i) nonZero += dib->bits[i] != 0;
        sprintf(detail, "AB(%ld, %ld) after a dirtied one: %lu of %lu bytes not 0", (long)width,
                (long)height, (unsigned long)nonZero, (unsigned long)size);
        Check(nonZero == 0, "a new canvas's pixels are 0", detail);
        api->BA(c);
    }
}

#if defined(__i386__)
/* ---- Calls with a skewed stack.
 *
 * Each stub loads its export's ordinal and jumps to SkewCommon, which
 * builds a new frame whose stack pointer at the call lies gSkewBytes past
 * a 16-byte boundary, copies kSkewArgWords argument words into it (more
 * than any export takes; cdecl callees ignore the rest) and calls the
 * export found in gSkewTargets. Entry 0 is StackAtCall, which returns the
 * stack pointer it was called with, so the skew itself can be checked. */

enum { kSkewArgWords = 8 };
void (*gSkewTargets[kHighestOrdinal + 1])(void);
uint32_t gSkewBytes;

uint32_t StackAtCall(void);
uint32_t SkewStubProbe(void);
__asm__(".text\n"
        ".globl _SkewCommon\n"
        "_SkewCommon:\n"
        "\tpushl %ebp\n"
        "\tmovl %esp, %ebp\n"
        "\tpushl %esi\n"
        "\tpushl %edi\n"
        "\tmovl _gSkewTargets(,%eax,4), %eax\n"
        "\tleal -64(%esp), %ecx\n"
        "\tandl $-16, %ecx\n"
        "\taddl _gSkewBytes, %ecx\n"
        "\tmovl %ecx, %esp\n"
        "\tleal 8(%ebp), %esi\n"
        "\tmovl %esp, %edi\n"
        "\tmovl $8, %ecx\n" /* kSkewArgWords */
        "\tcld\n"
        "\trep movsl\n"
        "\tcall *%eax\n"
        "\tleal -8(%ebp), %esp\n"
        "\tpopl %edi\n"
        "\tpopl %esi\n"
        "\tpopl %ebp\n"
        "\tret\n"
        ".globl _StackAtCall\n"
        "_StackAtCall:\n"
        "\tleal 4(%esp), %eax\n"
        "\tret\n"
        ".globl _SkewStubProbe\n"
        "_SkewStubProbe:\n"
        "\tmovl $0, %eax\n"
        "\tjmp _SkewCommon\n");

#define PELDRIN_EXPORT(name, ordinal)                                         \
    void SkewStub##name(void);                                                \
    __asm__(".text\n.globl _SkewStub" #name "\n_SkewStub" #name ":\n\tmovl $" #ordinal \
            ", %eax\n\tjmp _SkewCommon\n");
#include "peldrin_export_list.h"
#undef PELDRIN_EXPORT

static void MakeSkewedApi(const PeldrinApi *direct, PeldrinApi *skewed) {
    memset(skewed, 0, sizeof *skewed);
    gSkewTargets[0] = (void (*)(void))StackAtCall;
#define PELDRIN_EXPORT(name, ordinal)                                  \
    Check((ordinal) <= kHighestOrdinal, "ordinal fits the stub table", #name); \
    gSkewTargets[(ordinal) & kHighestOrdinal] = (void (*)(void))direct->name; \
    skewed->name = (__typeof__(skewed->name))SkewStub##name;
#include "peldrin_export_list.h"
#undef PELDRIN_EXPORT
}

static void CheckSkew(void) {
    uint32_t skew;
    for (skew = 0; skew < 16; skew += 4) {
        char detail[32];
        gSkewBytes = skew;
        sprintf(detail, "%lu bytes", (unsigned long)skew);
        Check((SkewStubProbe() & 15u) == skew, "the stub skews the stack", detail);
    }
}

/* ---- Files. */

static int ReadWhole(const char *path, unsigned char **bytes, long *size) {
    FILE *file = fopen(path, "rb");
    *bytes = NULL;
    *size = 0;
    if (file == NULL) return 0;
    if (fseek(file, 0, SEEK_END) == 0 && (*size = ftell(file)) >= 0 &&
        fseek(file, 0, SEEK_SET) == 0) {
        *bytes = (unsigned char *)malloc((size_t)*size + 1);
        if (*bytes != NULL && fread(*bytes, 1, (size_t)*size, file) == (size_t)*size) {
            fclose(file);
            return 1;
        }
    }
    free(*bytes);
    *bytes = NULL;
    fclose(file);
    return 0;
}

static void CheckSameFile(const char *expected, const char *actual) {
    unsigned char *a;
    unsigned char *b;
    long sizeA;
    long sizeB;
    char detail[2200];
    int readA = ReadWhole(expected, &a, &sizeA);
    int readB = ReadWhole(actual, &b, &sizeB);
    sprintf(detail, "%.1000s and %.1000s", expected, actual);
    Check(readA && readB, "both files can be read", detail);
    if (readA && readB) {
        long i = 0;
        while (i < sizeA && i < sizeB && a[i] == b[i]) ++i;
        if (i < sizeA || i < sizeB)
            sprintf(detail, "%.1000s and %.1000s differ at byte %ld", expected, actual, i);
        Check(sizeA == sizeB && i == sizeA, "skewed run writes the same bytes", detail);
    }
    free(a);
    free(b);
}

/* The scene again through the skewing stubs, at each skew, and the same
 * bytes as the direct run. */
static void CheckSkewedScenes(const PeldrinApi *skewed, const char *reference) {
    char prefix[1024];
    char path[2][1100];
    uint32_t skew;
    for (skew = 4; skew < 16; skew += 4) {
        gSkewBytes = skew;
        sprintf(prefix, "%s-skew%lu", reference, (unsigned long)skew);
        Check(RunScene(skewed, prefix) == 0, "scene with a skewed stack", prefix);
        sprintf(path[0], "%s.dump", reference);
        sprintf(path[1], "%s.dump", prefix);
        CheckSameFile(path[0], path[1]);
        sprintf(path[0], "%s.bmp", reference);
        sprintf(path[1], "%s.bmp", prefix);
        CheckSameFile(path[0], path[1]);
    }
}
#endif /* __i386__ */

int main(int argc, char **argv) {
    PeldrinApi api;
#if defined(__i386__)
    PeldrinApi skewed;
#endif
    HMODULE module;

    if (argc != 2 || strlen(argv[1]) > 1000) {
        fprintf(stderr, "usage: %s OUTPUT-PREFIX\n", argv[0]);
        return 2;
    }
    Check(GetModuleHandleA("PELDRIN.dll") == NULL, "the program does not import PELDRIN.dll", "");
    module = LoadLibraryA("PELDRIN.dll");
    Check(module != NULL, "LoadLibrary(\"PELDRIN.dll\")", "");
    if (module == NULL) return 1;

    ResolveAll(module, &api);
    CheckNothingElseResolves(module);
    if (failures == 0) {
        Check(strcmp(api.AA(), "PELDRIN.dll V1.2") == 0, "banner", api.AA());
        CheckDescriptor(&api, 77, 51, 77, 51, 80);
        CheckDescriptor(&api, 0, -3, 5, 5, 8);
        CheckDescriptor(&api, 9, 8, 9, 8, 12);
        CheckDescriptor(&api, 70000, 5, 65532, 5, 65532);
        CheckFreshCanvasIsBlank(&api, 77, 51);
        CheckFreshCanvasIsBlank(&api, 300, 200);
    }
#if defined(__i386__)
    MakeSkewedApi(&api, &skewed);
    CheckSkew();
#endif
    if (failures != 0) {
        fprintf(stderr, "%d passed, %d failed (scene not run)\n", checks - failures, failures);
        return 1;
    }

    Check(RunScene(&api, argv[1]) == 0, "scene", argv[1]);
#if defined(__i386__)
    CheckSkewedScenes(&skewed, argv[1]);
#endif
    FreeLibrary(module);

    printf("%d passed, %d failed\n", checks - failures, failures);
    return failures == 0 ? 0 : 1;
}
