// No drawing call allocates. Every export but AB (which makes the canvas)
// and BA (which frees it) runs here with the heap counted, BF in a test of
// its own: on canvases inside and beyond the shared span table's reach,
// with shapes wholly inside, across the edges and far off, in mask mode and
// through the complex polygon fill.
//
// The count comes from malloc itself: this program defines the allocation
// functions, which the library's calls reach too, and forwards them to
// glibc's. Under AddressSanitizer, which owns malloc, the sanitizer's
// allocation hook counts instead.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "peldrin.h"

#if defined(__SANITIZE_ADDRESS__)
#define PELDRIN_COUNT_WITH_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELDRIN_COUNT_WITH_HOOK 1
#endif
#endif

namespace {
// Plain globals: the allocation functions run before any constructor.
bool armed = false;
long allocations = 0;
inline void Count() {
    if (armed) ++allocations;
}
}  // namespace

#if defined(PELDRIN_COUNT_WITH_HOOK)
// Declared here: gcc ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *));
namespace {
void OnMalloc(const volatile void *, size_t) { Count(); }
void OnFree(const volatile void *) {}
[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace
#else
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

void *malloc(size_t n) {
    Count();
    return __libc_malloc(n);
}
void *calloc(size_t n, size_t size) {
    Count();
    return __libc_calloc(n, size);
}
void *realloc(void *p, size_t n) {
    Count();
    return __libc_realloc(p, n);
}
void *memalign(size_t alignment, size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
void *aligned_alloc(size_t alignment, size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void **out, size_t alignment, size_t n) {
    Count();
    void *p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void *p) { __libc_free(p); }
}
#endif

namespace {

// Allocations made by `call`.
long Counted(const std::function<void()> &call) {
    allocations = 0;
    armed = true;
    call();
    armed = false;
    return allocations;
}

TEST(NoAllocation, TheCounterSeesTheLibrary) {
    // Without this the other test could pass by counting nothing.
    PeldrinHandle canvas = nullptr;
    EXPECT_GT(Counted([&] { canvas = AB(64, 48); }), 0);
    EXPECT_GT(Counted([] { std::free(std::malloc(16)); }), 0);
    BA(canvas);
}

struct Call {
    const char *name;
    std::function<void(PeldrinHandle, int w, int h)> run;
};

constexpr int32_t kFar = 2000000000;
constexpr int kScale = 10;  // world units a pixel

// Each shape inside, across the lower-left and upper-right edges, and far
// off; the vertex arrays are fresh per call, with the spare slot. Only
// fixed arrays here: anything the test itself allocated would be counted.
using Polyline = std::array<Vertex, 4>;
std::vector<Call> DrawingCalls() {
    auto polylines = [](int w, int h) {
        const int32_t W = w * kScale, H = h * kScale;
        return std::array<Polyline, 5>{{
            {{{W / 4, H / 4}, {W / 2, H * 3 / 4}, {W * 3 / 4, H / 3}, {0, 0}}},
            {{{-W / 2, H / 2}, {W / 2, -H / 2}, {W + W / 2, H + H / 2}, {0, 0}}},
            {{{W / 2, H / 2}, {W * 3, H / 3}, {-W * 2, H * 4}, {0, 0}}},
            {{{-kFar, -kFar}, {kFar, kFar}, {kFar, -kFar}, {0, 0}}},
            {{{W / 2, H / 2}, {W / 2, H / 2}, {W / 2, H / 2}, {0, 0}}},
        }};
    };
    auto each = [polylines](std::function<void(PeldrinHandle, Vertex *, int32_t)> draw) {
        return [polylines, draw](PeldrinHandle c, int w, int h) {
            for (Polyline v : polylines(w, h)) draw(c, v.data(), 3);
        };
    };
    auto points = [](int w, int h) {
        const int32_t W = w * kScale, H = h * kScale;
        return std::array<Vertex, 5>{{{W / 2, H / 2}, {0, 0}, {W, H}, {-W, H / 2}, {kFar / 2, -kFar / 2}}};
    };
    auto atPoints = [points](std::function<void(PeldrinHandle, Vertex, int32_t)> draw) {
        return [points, draw](PeldrinHandle c, int w, int h) {
            for (Vertex p : points(w, h))
                for (int32_t size : {0, 7 * kScale, 40 * kScale, w * 3 * kScale, kFar / 2}) draw(c, p, size);
        };
    };
    const int32_t pen = 9 * kScale;
    return {
        {"AU line", each([](PeldrinHandle c, Vertex *v, int32_t n) { AU(c, v, n); })},
        {"AT closed line", each([](PeldrinHandle c, Vertex *v, int32_t n) { AT(c, v, n); })},
        {"AO polygon (crossing: the complex fill)", each([](PeldrinHandle c, Vertex *v, int32_t n) { AO(c, v, n); })},
        {"AO convex polygon",
         [](PeldrinHandle c, int w, int h) {
             for (int shift : {0, -w / 2, w / 2}) {
                 const int32_t W = w * kScale, H = h * kScale, d = shift * kScale;
                 Vertex v[5] = {{d + W / 4, H / 4}, {d + W * 3 / 4, H / 4}, {d + W * 3 / 4, H * 3 / 4}, {d + W / 4, H * 3 / 4}};
                 AO(c, v, 4);
             }
         }},
        {"AK round-pen stroke", each([pen](PeldrinHandle c, Vertex *v, int32_t n) { AK(c, v, n, pen); })},
        {"AL rect-pen stroke", each([pen](PeldrinHandle c, Vertex *v, int32_t n) { AL(c, v, n, pen, pen / 2); })},
        {"AP round-pen outline", each([pen](PeldrinHandle c, Vertex *v, int32_t n) { AP(c, v, n, pen); })},
        {"AQ rect-pen outline", each([pen](PeldrinHandle c, Vertex *v, int32_t n) { AQ(c, v, n, pen, pen); })},
        {"AM disk", atPoints([](PeldrinHandle c, Vertex p, int32_t d) { AM(c, p.x, p.y, d); })},
        {"AR circle", atPoints([](PeldrinHandle c, Vertex p, int32_t d) { AR(c, p.x, p.y, d); })},
        {"AN filled rectangle", atPoints([](PeldrinHandle c, Vertex p, int32_t d) { AN(c, p.x - d, p.y - d, p.x + d, p.y + d); })},
        {"AS rectangle", atPoints([](PeldrinHandle c, Vertex p, int32_t d) { AS(c, p.x - d, p.y - d, p.x + d, p.y + d); })},
        {"AZ origin marker", [](PeldrinHandle c, int, int) { AZ(c); }},
        {"AH clear", [](PeldrinHandle c, int, int) { AH(c); }},
    };
}

// The calls that are not drawing but may run between drawings.
std::vector<Call> OtherCalls() {
    return {
        {"AA AC AD AE AJ", [](PeldrinHandle c, int, int) { AA(), AC(c), AD(c, 1000), AE(c, 7), AJ(c); }},
        {"AF AG",
         [](PeldrinHandle c, int, int) {
             Vertex v[2] = {{5, 5}, {-kFar, kFar}};
             AF(c, v, 2);
             AG(c, v, 2);
         }},
        {"AI BH BI", [](PeldrinHandle c, int, int) { AI(c, 0x123456), BH(c, 0xFFFFFF), BI(c), AI(c, 0xFF); }},
        {"AV ZZ BG AW AX",
         [](PeldrinHandle c, int w, int h) {
             for (int i = 0; i < 50; ++i) ZZ(c, 2.0, 0, 0);  // beyond the 40 views kept
             for (int i = 0; i < 50; ++i) ZZ(c, 0.5, 0, 0);
             AV(c, 3.0, 1, 1);
             BG(c, 1, 5), BG(c, 2, -5);
             AX(c, w, h, 0, 0, w * kScale, h * kScale);
             AW(c, 0, 0, w * kScale, h * kScale);
         }},
    };
}

void ExpectNoAllocation(const std::vector<Call> &calls, PeldrinHandle c, int w, int h, const std::string &where) {
    for (const Call &call : calls) EXPECT_EQ(Counted([&] { call.run(c, w, h); }), 0) << call.name << where;
}

TEST(NoAllocation, EveryExportButCreateDestroyAndSave) {
    // Small; inside the span table; beyond it in rows and in columns.
    const struct {
        int w, h;
    } sizes[] = {{64, 48}, {2048, 1024}, {40, 21000}, {33000, 16}};
    const std::vector<Call> drawing = DrawingCalls(), other = OtherCalls();
    for (const auto &size : sizes) {
        PeldrinHandle c = AB(size.w, size.h);
        ASSERT_TRUE(c);
        AH(c);
        AW(c, 0, 0, size.w * kScale, size.h * kScale);
        AI(c, 0xFF);
        const std::string where = " on " + std::to_string(size.w) + " x " + std::to_string(size.h);
        ExpectNoAllocation(drawing, c, size.w, size.h, where);
        ExpectNoAllocation(other, c, size.w, size.h, where);
        // The same drawing into the mask layer, erasing and setting.
        EXPECT_EQ(Counted([&] { BB(c, 0, size.h * kScale, size.w * kScale, 0), BD(c); }), 0) << "BB BD" << where;
        ExpectNoAllocation(drawing, c, size.w, size.h, where + " in mask mode, erasing");
        EXPECT_EQ(Counted([&] { BE(c); }), 0) << "BE" << where;
        ExpectNoAllocation(drawing, c, size.w, size.h, where + " in mask mode");
        EXPECT_EQ(Counted([&] { BC(c); }), 0) << "BC" << where;
        // And after the rasters are gone.
        EXPECT_EQ(Counted([&] { AY(c, size.w, size.h, 0, 0, size.w * kScale, size.h * kScale); }), 0) << "AY" << where;
        ExpectNoAllocation(drawing, c, size.w, size.h, where + " after AY");
        BA(c);
    }
}

// Saving works in fixed buffers: a new file, a replaced one through its
// temporary file, and a pipe written in place (as devices are; the pipe is
// the test's own, and small enough a BMP fits in its buffer unread).
TEST(NoAllocation, SavingAllocatesNothing) {
    std::string pattern = (std::filesystem::temp_directory_path() / "peldrin-alloc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/out.bmp";
    PeldrinHandle c = AB(64, 48);
    ASSERT_TRUE(c);
    AH(c);
    const std::string pipe = pattern + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    unsigned char saved[3] = {};
    EXPECT_EQ(Counted([&] { saved[0] = BF(c, path.c_str()); }), 0) << "a new file";
    EXPECT_EQ(Counted([&] { saved[1] = BF(c, path.c_str()); }), 0) << "a replaced file";
    EXPECT_EQ(Counted([&] { saved[2] = BF(c, pipe.c_str()); }), 0) << "a pipe";
    for (unsigned char s : saved) EXPECT_EQ(s, 1);
    close(reader);
    BA(c);
    std::filesystem::remove_all(pattern);
}

}  // namespace
