// The images peldrin-draw writes: PNG beside the library's BMP, by file
// name or to standard output, checked with pngcheck and read back with
// Pillow against the BMP of the same canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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
    // A device that takes nothing, by a name that says PNG.
    const fs::path device = WorkFile(".full.png");
    fs::remove(device);
    fs::create_symlink("/dev/full", device);
    const Result full = RunScript(Scene() + "save " + Quote(device) + "\n");
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(fs::is_symlink(device)) << "a device is never removed";
#endif
}

}  // namespace
}  // namespace draw
