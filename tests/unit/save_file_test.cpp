// The file writer that BF and peldrin-draw's PNG files share replaces a
// regular file whole or not at all: a write that fails part way, a writer
// killed at any moment, links, long names, read-only places, and the
// devices and pipes that are written in place instead.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "canvas/bmp_writer.h"
#include "file/file_save.h"
#include "peldrin.h"
#include "test_support.h"
#include "../support/own_device.h"

namespace peldrin::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The names in a folder, sorted: a stray temporary file shows here.
std::vector<std::string> Names(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Byte vectors compared without printing them whole.
::testing::AssertionResult SameBytes(const std::vector<uint8_t> &actual, const std::vector<uint8_t> &expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                         << " were expected, or other bytes";
}

mode_t Mode(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A good old file, which no BMP of these tests equals.
const std::vector<uint8_t> kOld(3000, 0x5A);

// A canvas with something on it, and the bytes BF writes of it.
HandlePtr Drawn(int width, int height) {
    HandlePtr h(AB(width, height));
    AH(h.get());
    AI(h.get(), 0x000000FF);
    AN(h.get(), 0, 0, width / 2, height / 3);
    return h;
}

std::vector<uint8_t> BytesOf(PeldrinHandle h) {
    const ScratchFolder folder;
    const std::string path = folder / "reference.bmp";
    EXPECT_EQ(BF(h, path.c_str()), 1);
    return ReadFile(path);
}

// The two ways of making the temporary file: BF's own, with no name until
// it is synced, and the named one of file systems that cannot do that.
using Saver = unsigned char (*)(PeldrinHandle, const char *);
unsigned char SaveUnnamed(PeldrinHandle h, const char *path) { return BF(h, path); }
unsigned char SaveNamed(PeldrinHandle h, const char *path) {
    uint8_t headers[kBmpHeadersBytes];
    ByteRun runs[kBmpRuns];
    BmpRuns(BmpImageOf(*reinterpret_cast<const Canvas *>(h)), headers, runs);
    return SaveFile(path, runs, kBmpRuns, Temporary::kNamed) ? 1 : 0;
}
const struct {
    const char *what;
    Saver save;
} kSavers[] = {{"BF", SaveUnnamed}, {"a named temporary file", SaveNamed}};

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process and gives its exit status, or 128 plus
// the signal that ended it. `unprivileged` drops root first, since root
// may write where the tests need a refusal; `fileLimit` caps the size of
// any file the child writes, with the signal of that ignored so the write
// fails instead.
int InChild(const std::function<int()> &body, bool unprivileged = false, rlim_t fileLimit = RLIM_INFINITY) {
    const pid_t child = fork();
    if (child == 0) {
        if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
        if (fileLimit != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit = {fileLimit, fileLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(101);
        }
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file or folder the unprivileged child owns.
void GiveToChild(const std::string &path) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
}

struct Destination {
    const char *what;
    const char *given;   // the path BF is handed
    const char *target;  // the regular file behind it
    const char *link;    // what `given` links to, or nullptr
    bool absolute;       // the link holds the folder's absolute path before `link`
};

const Destination kDestinations[] = {
    {"a plain file", "out.bmp", "out.bmp", nullptr, false},
    {"a relative link", "link.bmp", "sub/real.bmp", "sub/real.bmp", false},
    {"an absolute link", "abs.bmp", "sub/real.bmp", "sub/real.bmp", true},
    {"a link to a link", "outer.bmp", "real.bmp", "inner.bmp", false},
};

// Lays out `d` in `folder` with kOld (mode 0640) in the regular file.
void LayOut(const ScratchFolder &folder, const Destination &d) {
    fs::create_directories(fs::path(folder / d.target).parent_path());
    WriteFile(folder / d.target, kOld);
    ASSERT_EQ(chmod((folder / d.target).c_str(), 0640), 0);
    if (d.link == nullptr) return;
    const std::string link = d.absolute ? folder / d.link : d.link;
    ASSERT_EQ(symlink(link.c_str(), (folder / d.given).c_str()), 0);
    if (std::string(d.link) == "inner.bmp") {
        ASSERT_EQ(symlink(d.target, (folder / d.link).c_str()), 0);
    }
}

std::vector<std::string> NamesAfterLayOut(const Destination &d) {
    const ScratchFolder folder;
    LayOut(folder, d);
    return Names(folder.path());
}

// A limit on the file size stops the write a few kilobytes in, as a full
// disk would: the old file and the link must stay exactly as they were,
// with no temporary file beside them.
TEST(SaveFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    for (const auto &saver : kSavers) {
        for (const Destination &d : kDestinations) {
            SCOPED_TRACE(std::string(d.what) + ", " + saver.what);
            const ScratchFolder folder;
            LayOut(folder, d);
            const std::string given = folder / d.given;
            const int status = InChild(
                [&] {
                    HandlePtr h = Drawn(800, 600);
                    return saver.save(h.get(), given.c_str()) == 0 ? 0 : 1;
                },
                false, 16384);
            EXPECT_EQ(status, 0) << "BF did not report the failure";
            EXPECT_TRUE(SameBytes(ReadFile(folder / d.target), kOld));
            EXPECT_EQ(Mode(folder / d.target), 0640u);
            if (d.link != nullptr) {
                EXPECT_TRUE(fs::is_symlink(given));
            }
            EXPECT_EQ(Names(folder.path()), NamesAfterLayOut(d));
        }
    }
}

// Through links too, the regular file behind is replaced, keeps its mode,
// and the links stay links. A new name gets the mode the umask leaves.
TEST(SaveFile, ReplacesTheFileBehindLinksAndKeepsItsMode) {
    HandlePtr h = Drawn(30, 20);
    const std::vector<uint8_t> expected = BytesOf(h.get());
    for (const auto &saver : kSavers) {
        for (const Destination &d : kDestinations) {
            SCOPED_TRACE(std::string(d.what) + ", " + saver.what);
            const ScratchFolder folder;
            LayOut(folder, d);
            ASSERT_EQ(saver.save(h.get(), (folder / d.given).c_str()), 1);
            EXPECT_TRUE(SameBytes(ReadFile(folder / d.target), expected));
            EXPECT_EQ(Mode(folder / d.target), 0640u);
            if (d.link != nullptr) {
                EXPECT_TRUE(fs::is_symlink(folder / d.given));
            }
            EXPECT_EQ(Names(folder.path()), NamesAfterLayOut(d));
        }
    }

    const ScratchFolder folder;
    ASSERT_EQ(symlink("made.bmp", (folder / "dangling.bmp").c_str()), 0);
    const mode_t mask = umask(027);
    const unsigned char madeThroughLink = BF(h.get(), (folder / "dangling.bmp").c_str());
    const unsigned char made = BF(h.get(), (folder / "new.bmp").c_str());
    const unsigned char madeNamed = SaveNamed(h.get(), (folder / "named.bmp").c_str());
    umask(mask);
    ASSERT_EQ(madeThroughLink, 1);
    ASSERT_EQ(made, 1);
    ASSERT_EQ(madeNamed, 1);
    EXPECT_TRUE(SameBytes(ReadFile(folder / "made.bmp"), expected)) << "a dangling link is followed to its target";
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.bmp"));
    EXPECT_EQ(Mode(folder / "new.bmp"), 0640u);
    EXPECT_EQ(Mode(folder / "named.bmp"), 0640u);
    EXPECT_EQ(Names(folder.path()),
              (std::vector<std::string>{"dangling.bmp", "made.bmp", "named.bmp", "new.bmp"}));
}

// A name near the file system's limit of 255 bytes is written, new and
// over itself: the temporary file's name keeps only a part of it.
TEST(SaveFile, NamesNearTheLimitAreWritten) {
    HandlePtr h = Drawn(30, 20);
    const std::vector<uint8_t> expected = BytesOf(h.get());
    const std::string name = std::string(246, 'n') + ".bmp";
    for (const auto &saver : kSavers) {
        SCOPED_TRACE(saver.what);
        const ScratchFolder folder;
        ASSERT_EQ(saver.save(h.get(), (folder / name).c_str()), 1) << "a new name";
        WriteFile(folder / name, kOld);
        ASSERT_EQ(saver.save(h.get(), (folder / name).c_str()), 1) << "over the file";
        EXPECT_TRUE(SameBytes(ReadFile(folder / name), expected));
        EXPECT_EQ(Names(folder.path()), std::vector<std::string>{name});
    }
}

// A writer killed at any moment leaves the old file or the new one, whole,
// and no temporary file, except that a kill in the instant between naming
// the synced temporary file and renaming it leaves that file, holding the
// whole new image.
TEST(SaveFile, KilledWriterLeavesTheOldOrTheNewFile) {
    HandlePtr small = Drawn(5, 5);
    HandlePtr big = Drawn(2048, 1024);
    const std::vector<uint8_t> oldBytes = BytesOf(small.get());
    const std::vector<uint8_t> newBytes = BytesOf(big.get());
    for (const int delay : {0, 1, 2, 4, 8, 16, 32}) {
        SCOPED_TRACE(delay);
        const ScratchFolder folder;
        const std::string path = folder / "out.bmp";
        WriteFile(path, oldBytes);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(1);
            for (;;) BF(big.get(), path.c_str());
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::vector<uint8_t> left = ReadFile(path);
        EXPECT_TRUE(left == oldBytes || left == newBytes) << left.size() << " bytes left";
        for (const std::string &name : Names(folder.path())) {
            if (name == "out.bmp") continue;
            const bool renaming = name.rfind(".out.bmp.", 0) == 0 && ReadFile(folder / name) == newBytes;
            EXPECT_TRUE(renaming) << "left " << name;
        }
    }
}

// Where the process may not write, nothing changes: a read-only folder
// (which a rename needs), a read-only file in a writable folder (which a
// rename alone would replace), and another user's writable file in a
// sticky folder, where the temporary file is written but the rename is
// refused and the temporary file must go again.
TEST(SaveFile, ReadOnlyPlacesAreRefusedAndLeftIntact) {
    const struct {
        const char *what;
        const char *name;
        mode_t folderMode;
        mode_t fileMode;
        bool othersFile;  // the folder and file stay root's, needing root
    } cases[] = {
        {"an existing file in a read-only folder", "out.bmp", 0555, 0644, false},
        {"a new name in a read-only folder", "new.bmp", 0555, 0644, false},
        {"a read-only file", "out.bmp", 0755, 0444, false},
        {"another user's file in a sticky folder", "out.bmp", 01777, 0666, true},
    };
    for (const auto &saver : kSavers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + saver.what);
            if (c.othersFile && geteuid() != 0) continue;
            const ScratchFolder scratch;
            ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
            const std::string place = scratch / "place";
            fs::create_directory(place);
            if (!c.othersFile) GiveToChild(place);
            WriteFile(place + "/out.bmp", kOld);
            if (!c.othersFile) GiveToChild(place + "/out.bmp");
            ASSERT_EQ(chmod((place + "/out.bmp").c_str(), c.fileMode), 0);
            ASSERT_EQ(chmod(place.c_str(), c.folderMode), 0);
            const std::string given = place + "/" + c.name;
            const int status = InChild(
                [&] {
                    HandlePtr h = Drawn(64, 64);
                    return saver.save(h.get(), given.c_str()) == 0 ? 0 : 1;
                },
                true);
            EXPECT_EQ(status, 0) << "BF wrote where it may not";
            EXPECT_TRUE(SameBytes(ReadFile(place + "/out.bmp"), kOld));
            EXPECT_EQ(Names(place), std::vector<std::string>{"out.bmp"});
            chmod(place.c_str(), 0755);
        }
    }
}

// Devices and pipes are written in place and never renamed or removed.
// The devices are the test's own, so that a fault here cannot replace the
// system's.
TEST(SaveFile, DevicesAreWrittenInPlace) {
    using peldrin_test::Device;
    HandlePtr h = Drawn(40, 30);
    const ScratchFolder folder;
    const struct {
        const char *name;
        Device device;
        unsigned char result;
    } cases[] = {
        {"null", Device::kNull, 1},
        {"full", Device::kFull, 0},  // a device that takes nothing is a failure
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / c.name;
        if (!peldrin_test::MakeDevice(path, c.device)) GTEST_SKIP() << peldrin_test::kNoOwnDevice;
        EXPECT_EQ(BF(h.get(), path.c_str()), c.result);
        EXPECT_TRUE(peldrin_test::IsDevice(path, c.device)) << "the device was replaced";
    }
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"full", "null"}));
}

TEST(SaveFile, PipesAreWrittenInPlace) {
    HandlePtr h = Drawn(40, 30);
    const std::vector<uint8_t> expected = BytesOf(h.get());
    const ScratchFolder folder;
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader is there before BF opens the pipe, as a host's would be.
    const int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    ASSERT_EQ(fcntl(readEnd, F_SETFL, 0), 0);
    std::vector<uint8_t> received;
    std::thread reader([&] {
        uint8_t buffer[4096];
        ssize_t n;
        while ((n = read(readEnd, buffer, sizeof buffer)) > 0) received.insert(received.end(), buffer, buffer + n);
        close(readEnd);
    });
    EXPECT_EQ(BF(h.get(), fifo.c_str()), 1);
    reader.join();
    EXPECT_TRUE(SameBytes(received, expected));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"pipe"});
}

}  // namespace
}  // namespace peldrin::test
