// The images peldrin-draw writes: PNG beside the library's BMP, by file
// name or to standard output, checked with pngcheck and read back with
// Pillow against the BMP of the same canvas.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/own_device.h"
#include "cli_support.h"

namespace draw {
namespace {

using namespace cli;

// The small scene with a few colours more, so the palette is not trivial.
std::string Scene() {
    return ReadFile(ScriptsDir() / "small-scene.pd") +
           "AI #3366CC\nAM 200 150 120\nAI #FFFFFF\nAR 200 150 200\n";
}

// The number of the first line after Scene().
std::string NextLine() {
    const std::string scene = Scene();
    return std::to_string(std::count(scene.begin(), scene.end(), '\n') + 1);
}

int Shell(const std::string &command) { return std::system(command.c_str()); }

// Pillow opens both files and finds the same size, pixels and palette
// (the PNG's cut after the highest index the image uses).
const char kCompare[] = R"(
import sys
from PIL import Image
png, bmp = Image.open(sys.argv[1]), Image.open(sys.argv[2])
assert png.format == 'PNG' and png.mode == 'P', (png.format, png.mode)
assert png.size == bmp.size, (png.size, bmp.size)
pixels = list(png.getdata())
assert pixels == list(bmp.getdata()), 'pixels differ'
used = max(pixels) + 1
assert png.info.get('transparency') is None
assert png.palette.getdata()[1] == bytes(bmp.getpalette()[:3 * used]), 'palette differs'
print('same', used)
)";

TEST(ImageOutput, PngHoldsThePixelsAndPaletteOfTheBmp) {
    const fs::path png = WorkFile(".png");
    const fs::path bmp = WorkFile(".bmp");
    const fs::path out = WorkFile(".o.png");
    fs::remove(png);
    fs::remove(bmp);
    const Result r = RunScript(Scene() + "save " + Quote(png) + "\nsave-bmp " + Quote(bmp) + "\n",
                               "-o " + Quote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(out), ReadFile(png)) << "-o and save write the same PNG";

    EXPECT_EQ(Shell("pngcheck -q " + Quote(png)), 0) << "pngcheck refuses " << png;
    const fs::path check = WorkFile(".py");
    WriteFile(check, kCompare);
    const fs::path said = WorkFile(".said");
    EXPECT_EQ(Shell("/usr/bin/python3 " + Quote(check) + " " + Quote(png) + " " + Quote(bmp) +
                    " > " + Quote(said) + " 2>&1"),
              0)
        << ReadFile(said);
    // Background, white, orange, green, blue: five entries, not 256.
    EXPECT_EQ(ReadFile(said), "same 5\n");

    const std::string bytes = ReadFile(png);
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 3) << "colour type: indexed";
    EXPECT_EQ(bytes.substr(33, 8), std::string("\0\0\0\x0FPLTE", 8)) << "five entries of three bytes";
}

TEST(ImageOutput, StandardOutputGetsTheBytesOfTheFile) {
    for (const std::string ext : {".bmp", ".png"}) {
        const fs::path file = WorkFile(ext);
        const Result toFile = RunScript(Scene(), "-o " + Quote(file));
        ASSERT_EQ(toFile.status, 0) << toFile.err;
        const Result piped = RunScript(Scene(), ext == ".png" ? "-o - --format png" : "-o -");
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.out, ReadFile(file)) << ext;
    }
    // The BMP on standard output is the tool's own copy of BF's file.
    const fs::path bf = WorkFile(".bf.bmp");
    const Result saved = RunScript(Scene() + "BF " + Quote(bf) + "\n", "-o -");
    EXPECT_EQ(saved.out, ReadFile(bf));

    // Under --check the queries print nothing, so they may run beside -o -,
    // and the closing line goes to standard error.
    const Result checked = RunScript(Scene() + "AA = PELDRIN.dll V1.2\nAJ\n", "-o - --check");
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out, ReadFile(bf));
    EXPECT_EQ(checked.err, "1 check passed\n");
}

TEST(ImageOutput, FormatsAreCheckedBeforeAnythingRuns) {
    const fs::path early = WorkFile(".early.png");
    fs::remove(early);
    const struct {
        std::string script;
        std::string options;
        std::string message;  // a line of standard error
    } cases[] = {
        {"save " + Quote(early) + "\nsave out.jpg\n", "",
         ScriptLabel() + ":" + std::to_string(std::stoi(NextLine()) + 1) + ": save: cannot tell the format of 'out.jpg': name a .bmp or .png "
                         "file (save-bmp writes a BMP by any name)"},
        {"AA\n", "-o -", ScriptLabel() + ":" + NextLine() + ": AA prints to standard output, which holds the image (-o -)"},
        {"", "-o out.gif", "peldrin-draw: -o 'out.gif': name a .bmp or .png file, or - for standard output"},
        {"", "-o x.bmp --format png", "peldrin-draw: --format is for -o -; a file's extension names its format"},
        {"", "-o - --format tiff", "peldrin-draw: --format takes bmp or png, not 'tiff'"},
        {"", "-o - --digest", "peldrin-draw: --digest prints to standard output, which -o - holds for the image"},
        {"AA = PELDRIN.dll V1.2\n", "-o - --check --print-queries",
         "peldrin-draw: --print-queries prints to standard output, which -o - holds for the image"},
        {"", "-o - --print-queries", "peldrin-draw: --print-queries prints to standard output, which -o - holds for the image"},
    };
    for (const auto &c : cases) {
        const Result r = RunScript(Scene() + c.script, c.options);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(early));
    }
    // The extension in any case.
    const fs::path upper = WorkFile(".PNG");
    ASSERT_EQ(RunScript(Scene() + "save " + Quote(upper) + "\n").status, 0);
    EXPECT_EQ(ReadFile(upper).substr(1, 3), "PNG");
}

TEST(ImageOutput, AFailedPngWriteExitsWith1AndLeavesNoFile) {
    const fs::path nowhere = WorkDir() / "no-such-dir" / "x.png";
    const Result inScript = RunScript(Scene() + "save " + Quote(nowhere) + "\nAA\n");
    EXPECT_EQ(inScript.status, 1);
    EXPECT_EQ(inScript.err, ScriptLabel() + ":" + NextLine() + ": save: could not write '" + nowhere.string() + "'\n");
    EXPECT_EQ(inScript.out, "") << "the run ends at the failure";
#if defined(__linux__)
    // A device that takes nothing, of the test's own, by a link whose name
    // says PNG.
    const fs::path device = WorkFile(".full");
    const fs::path link = WorkFile(".full.png");
    if (!peldrin_test::MakeDevice(device.string(), peldrin_test::Device::kFull))
        GTEST_SKIP() << peldrin_test::kNoOwnDevice;
    fs::remove(link);
    fs::create_symlink(device, link);
    const Result full = RunScript(Scene() + "save " + Quote(link) + "\n");
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(fs::is_symlink(link)) << "a device is never removed";
    EXPECT_TRUE(peldrin_test::IsDevice(device.string(), peldrin_test::Device::kFull)) << "nor replaced";
    fs::remove(link);
    fs::remove(device);
#endif
}

// A scene whose PNG runs to some 17 KB, four times the limit RunIn sets.
std::string BigScene() {
    std::string script = "create 1600 1200\nbackground #102030\nclear\nfit 0 0 4800 3600\ncolour #FF8000\n";
    for (int i = 0; i <= 40; ++i)
        script += "line " + std::to_string(i * 120) + ",0 " + std::to_string(4800 - i * 120) + ",3600\n";
    return script;
}

// Runs the tool on `script` in a shell that first runs `setup`, and gives
// its exit status.
int RunIn(const std::string &setup, const std::string &script, const std::string &options) {
    const fs::path pd = WorkFile(".in.pd");
    WriteFile(pd, script);
    const int raw = Shell("(" + setup + " " + Quote(PELDRIN_DRAW_EXE) + " " + Quote(pd) + " " + options +
                          ") 2>/dev/null");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
// Files capped at 8 blocks of 512 bytes, the signal of that ignored: a
// write then fails part way, as on a full disk.
const char kFileLimit[] = "trap '' XFSZ; ulimit -f 8;";

fs::path FreshFolder(const std::string &name) {
    const fs::path folder = WorkFile("." + name);
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    return folder;
}

// Every name under `folder`, sorted: a stray temporary file shows here.
std::vector<std::string> Names(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A rewrite that fails half way, by `save` or by -o, leaves the good PNG
// that was there byte for byte, and nothing beside it. (Links, modes,
// devices and pipes are the file writer's, tested in save_file_test.)
TEST(ImageOutput, AFailedPngRewriteLeavesTheGoodFile) {
    const fs::path goodFile = WorkFile(".good.png");
    ASSERT_EQ(RunScript(Scene(), "-o " + Quote(goodFile)).status, 0);
    const std::string good = ReadFile(goodFile);
    for (const bool bySave : {true, false}) {
        SCOPED_TRACE(bySave ? "save" : "-o");
        const fs::path folder = FreshFolder("case");
        const fs::path given = folder / "out.png";
        WriteFile(given, good);
        const std::vector<std::string> before = Names(folder);
        EXPECT_EQ(RunIn(kFileLimit, BigScene() + (bySave ? "save " + Quote(given) + "\n" : ""),
                        bySave ? "" : "-o " + Quote(given)),
                  1);
        const std::string after = ReadFile(given);
        EXPECT_TRUE(after == good) << after.size() << " bytes where the good file had " << good.size();
        EXPECT_EQ(Names(folder), before);
    }
}

// A name near the file system's limit of 255 bytes is written, new and
// over itself, by -o and by `save`: the temporary file beside it must not
// take the whole name into its own.
TEST(ImageOutput, APngWithALongNameIsWritten) {
    const fs::path reference = WorkFile(".long.png");
    ASSERT_EQ(RunIn("", BigScene(), "-o " + Quote(reference)), 0);
    const fs::path folder = FreshFolder("long");
    const fs::path given = folder / (std::string(246, 'n') + ".png");
    ASSERT_EQ(given.filename().string().size(), 250u);
    ASSERT_EQ(RunScript(Scene(), "-o " + Quote(given)).status, 0);
    EXPECT_EQ(Shell("pngcheck -q " + Quote(given)), 0);
    ASSERT_EQ(RunIn("", BigScene() + "save " + Quote(given) + "\n", ""), 0);
    EXPECT_TRUE(ReadFile(given) == ReadFile(reference));
    EXPECT_EQ(Names(folder), (std::vector<std::string>{given.filename().string(), "sub"}));
}

}  // namespace
}  // namespace draw
