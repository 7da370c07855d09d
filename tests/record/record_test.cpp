// The recording library seen from a host: lines from several threads stay
// whole and in each canvas's order, and a recording that cannot be written
// changes nothing the host sees. Each test records in a child process of
// its own, since a process reads PELDRIN_RECORD_FILE once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/own_device.h"
#include "peldrin.h"

// Allocations from this size up fail, so that the recording (which
// allocates its lines) can be made to run out of memory while the
// library's drawing, which allocates nothing, goes on.
static std::atomic<size_t> gFailFrom{SIZE_MAX};

void *operator new(size_t size) {
    if (size >= gFailFrom.load()) throw std::bad_alloc();
    if (void *p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void *operator new[](size_t size) { return operator new(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](size_t size, const std::nothrow_t &tag) noexcept { return operator new(size, tag); }
// GCC takes free() inside a replacement delete for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
void operator delete[](void *p, size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

const std::string kWork = PELDRIN_RECORD_WORK_DIR;

std::string ReadFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t Count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Each thread draws on a canvas of its own; a line's x says its place.
void DrawInThreads(int threads, int linesEach) {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([linesEach] {
            PeldrinHandle c = AB(64, 64);
            AH(c);
            for (int i = 0; i < linesEach; ++i) {
                Vertex line[2] = {{i, 0}, {i, 1000}};
                AU(c, line, 2);
            }
            BA(c);
        });
    for (std::thread &worker : workers) worker.join();
}

TEST(Recording, LinesFromThreadsStayWholeAndInOrder) {
    const std::string path = kWork + "/threads.pd";
    std::remove(path.c_str());
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    EXPECT_EXIT(
        {
            setenv("PELDRIN_RECORD_FILE", path.c_str(), 1);
            DrawInThreads(kThreads, kLines);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");

    std::istringstream lines(ReadFile(path));
    const std::regex call(R"(@c([0-9]+) (AB 64 64|AH|AU ([0-9]+),0 [0-9]+,1000|digest = [0-9a-f]{16}|BA))");
    std::map<std::string, int> next;  // the x each canvas's next line must have
    std::string line;
    int count = 0;
    std::getline(lines, line);  // the heading comment
    while (std::getline(lines, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, call)) << "not a whole line: " << line;
        ++count;
        if (m[3].matched) {
            EXPECT_EQ(std::stoi(m[3]), next[m[1]]) << "out of order: " << line;
            ++next[m[1]];
        }
    }
    EXPECT_EQ(count, kThreads * (kLines + 4));
    EXPECT_EQ(next.size(), static_cast<size_t>(kThreads));

    const std::string replay = std::string(PELDRIN_DRAW_EXE) + " " + path + " --check >/dev/null";
    EXPECT_EQ(std::system(replay.c_str()), 0) << replay;
}

[[noreturn]] void DrawThenCrash(const std::string &file, const std::string &bmp) {
    setenv("PELDRIN_RECORD_FILE", file.c_str(), 1);
    PeldrinHandle canvas = AB(40, 30);
    AH(canvas);
    Vertex line[2] = {{0, 0}, {1000000, 800000}};
    AU(canvas, line, 2);
    BF(canvas, bmp.c_str());
    std::abort();
}

// A host that dies leaves every call it completed in the recording, and
// the recording replays up to there.
TEST(Recording, AHostThatCrashesLeavesAReplayableScript) {
    const std::string path = kWork + "/crash.pd";
    const std::string bmp = kWork + "/crash.bmp";
    std::remove(path.c_str());
    EXPECT_DEATH(DrawThenCrash(path, bmp), "");
    const std::string text = ReadFile(path);
    EXPECT_EQ(Count(text, "\n@c1 "), 5u) << text;  // AB, AH, AU, BF and its digest
    EXPECT_EQ(text.back(), '\n');
    const std::string replay = std::string(PELDRIN_DRAW_EXE) + " " + path + " --check --base " +
                               kWork + "/crash-replay >/dev/null 2>&1";
    EXPECT_EQ(std::system(replay.c_str()), 0) << replay;
}

// Leaves non-zero bytes in freed heap blocks of the sizes a 77 x 51
// canvas allocates (the DIB block, the layers), then saves such a canvas
// without clearing it; the replay's heap holds other bytes.
[[noreturn]] void SaveAnUnclearedCanvas(const std::string &file, const std::string &bmp) {
    setenv("PELDRIN_RECORD_FILE", file.c_str(), 1);
    const size_t layer = 80 * 51;
    const size_t sizes[] = {1128 + layer, layer, layer};
    void *blocks[3];
    for (size_t i = 0; i < 3; ++i) {
        blocks[i] = std::malloc(sizes[i]);
        if (blocks[i] == nullptr) std::exit(2);
        std::memset(blocks[i], 0xA5, sizes[i]);
        asm volatile("" : : "r"(blocks[i]) : "memory");  // the stores must happen
    }
    for (void *block : blocks) std::free(block);
    PeldrinHandle canvas = AB(77, 51);
    const bool saved = BF(canvas, bmp.c_str()) == 1;
    BA(canvas);
    std::exit(saved ? 0 : 1);
}

// A host that saves a canvas it never cleared replays: what it saved does
// not depend on what its heap held.
TEST(Recording, AnUnclearedCanvasSavedByTheHostReplays) {
    const std::string path = kWork + "/uncleared.pd";
    std::remove(path.c_str());
    EXPECT_EXIT(SaveAnUnclearedCanvas(path, kWork + "/uncleared.bmp"), testing::ExitedWithCode(0), "");
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find(" = 1\n@c1 digest = "), std::string::npos) << text;
    const std::string replay = std::string(PELDRIN_DRAW_EXE) + " " + path + " --check --base " +
                               kWork + "/uncleared-replay 2>&1";
    EXPECT_EQ(std::system(replay.c_str()), 0) << replay;
}

// Saves a small canvas to each of `paths` while recording to `file`.
[[noreturn]] void SaveWhileRecording(const std::string &file, const std::vector<std::string> &paths) {
    setenv("PELDRIN_RECORD_FILE", file.c_str(), 1);
    PeldrinHandle canvas = AB(40, 30);
    AH(canvas);
    Vertex line[2] = {{0, 0}, {1000000, 800000}};
    AU(canvas, line, 2);
    bool saved = true;
    for (const std::string &path : paths) saved = BF(canvas, path.c_str()) == 1 && saved;
    BA(canvas);
    std::exit(saved ? 0 : 1);
}

// A backslash, an ordinary character in a Linux name, is escaped in the
// recorded path, so that the replay saves to the very name the host did:
// two backslashes stay two, and one at the end does not escape the closing
// quote. The replay is without --base, which would make them slashes.
TEST(Recording, BackslashesInPathsReplayToTheSameName) {
    const std::string folder = kWork + "/backslash";
    const std::string path = kWork + "/backslash.pd";
    const std::vector<std::string> names = {"two\\\\in.bmp", "ends\\"};
    std::vector<std::string> paths;
    for (const std::string &name : names) paths.push_back(folder + "/" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_EXIT(SaveWhileRecording(path, paths), testing::ExitedWithCode(0), "");

    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("@c1 BF \"" + folder + "/two\\\\\\\\in.bmp\" = 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("@c1 BF \"" + folder + "/ends\\\\\" = 1\n"), std::string::npos) << text;
    std::vector<std::string> saved;
    for (const std::string &p : paths) {
        saved.push_back(ReadFile(p));
        std::remove(p.c_str());
    }
    const std::string replay = std::string(PELDRIN_DRAW_EXE) + " '" + path + "' --check >/dev/null";
    EXPECT_EQ(std::system(replay.c_str()), 0) << replay;
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(ReadFile(paths[i]), saved[i]) << paths[i];
        EXPECT_FALSE(saved[i].empty()) << paths[i];
    }
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{names[1], names[0]})) << "the replay saved elsewhere";
}

// Draws and queries with recording to `file`, standard error going to
// `err`; exits 0 when every answer is the normal library's.
[[noreturn]] void DrawWhileRecordingTo(const std::string &file, const std::string &err,
                                       const std::string &bmp) {
    std::freopen(err.c_str(), "w", stderr);
    setenv("PELDRIN_RECORD_FILE", file.c_str(), 1);
    PeldrinHandle canvas = AB(40, 30);
    AH(canvas);
    AW(canvas, 0, 0, 400, 300);
    AI(canvas, 0xFF);
    Vertex path[3] = {{0, 0}, {300, 200}, {0, 200}};
    AU(canvas, path, 3);
    const bool right = AD(canvas, 1000) == 100 && AJ(canvas) == 0xFF && path[1].x == 30 &&
                       BF(canvas, bmp.c_str()) == 1;
    BA(canvas);
    std::exit(right ? 0 : 1);
}

// A recording that fails draws and answers as the normal library, and says
// so once on standard error.
TEST(Recording, WriteFailuresAreReportedOnceAndChangeNothing) {
    struct Case {
        const char *name;
        std::string file;
    };
    // The full device is the test's own, never the system's.
    const std::string full = kWork + "/full";
    const bool haveFull = peldrin_test::MakeDevice(full, peldrin_test::Device::kFull);
    const Case cases[] = {
        {"unopenable", kWork + "/no-such-folder/rec.pd"},
        {"full", full},
    };
    for (const Case &c : cases) {
        if (c.file == full && !haveFull) {
            std::printf("skipping the full device: %s\n", peldrin_test::kNoOwnDevice);
            continue;
        }
        const std::string err = kWork + "/" + c.name + ".err";
        const std::string bmp = kWork + "/" + c.name + ".bmp";
        EXPECT_EXIT(DrawWhileRecordingTo(c.file, err, bmp), testing::ExitedWithCode(0), "")
            << c.name;
        const std::string said = ReadFile(err);
        EXPECT_EQ(Count(said, "recording stops"), 1u) << c.name << ": " << said;
        EXPECT_NE(said.find(c.file), std::string::npos) << c.name << ": " << said;
    }
    if (haveFull) {
        EXPECT_TRUE(peldrin_test::IsDevice(full, peldrin_test::Device::kFull)) << "the device was replaced";
    }
    std::remove(full.c_str());
}

// A long polyline whose recorded line needs more memory than the
// recording can get, then more drawing; writes the canvas to `bmp`.
void DrawPastAFailedLine(const std::string &bmp, size_t failFrom) {
    PeldrinHandle canvas = AB(64, 64);
    AH(canvas);
    AW(canvas, 0, 0, 640, 640);
    std::vector<Vertex> path;
    for (int32_t i = 0; i < 100000; ++i) path.push_back({i % 640, (i * 7) % 640});
    gFailFrom = failFrom;
    AU(canvas, path.data(), static_cast<int32_t>(path.size()));
    gFailFrom = SIZE_MAX;
    AI(canvas, 0xFF);
    Vertex line[2] = {{0, 600}, {600, 0}};
    AU(canvas, line, 2);
    if (BF(canvas, bmp.c_str()) != 1) std::exit(1);
    BA(canvas);
}

// Running out of memory for a line is a failure to write: reported once,
// recording stops after the lines already written, and the host draws on.
TEST(Recording, AFailedAllocationStopsTheRecordingAndChangesNothing) {
    const std::string path = kWork + "/memory.pd";
    const std::string err = kWork + "/memory.err";
    const std::string recorded = kWork + "/memory.bmp";
    const std::string normal = kWork + "/memory-normal.bmp";
    EXPECT_EXIT(
        {
            std::freopen(err.c_str(), "w", stderr);
            setenv("PELDRIN_RECORD_FILE", path.c_str(), 1);
            DrawPastAFailedLine(recorded, 1 << 20);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    // Here, without the variable, the library records nothing.
    DrawPastAFailedLine(normal, SIZE_MAX);
    EXPECT_EQ(ReadFile(recorded), ReadFile(normal));

    const std::string said = ReadFile(err);
    EXPECT_EQ(Count(said, "recording stops"), 1u) << said;
    const std::string text = ReadFile(path);
    EXPECT_EQ(Count(text, "\n"), 4u) << text;  // the heading, AB, AH and AW
    EXPECT_NE(text.find("@c1 AW 0 0 640 640\n"), std::string::npos) << text;
}

}  // namespace
