// Drives the built peldrin-draw binary: bad scripts, good scripts, the
// digest, -o and standard input, checking exit status, both streams and
// the files left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_support.h"
#include "command_table.h"
#include "digest.h"

namespace draw {

// The tool runs the script engine's calls; its tests use the engine's names too.
using namespace script;
namespace {

using namespace cli;

// A small scene on a 40 x 30 canvas, 10 world units a pixel; the Windows
// build replays it too.
const std::string kScene = ReadFile(ScriptsDir() / "small-scene.pd");

// The digest of kScene. A change to this constant must come with a commit
// that says why the pixels changed.
constexpr const char *kSceneDigest = "e10fa90adcb788a5";

// Bad scripts exit with 2, while a write that fails exits with 1. Parse faults are listed together
// and the state rules are then not reached: `AB 5`, `AH 1`, `XX` give three messages and none
// about a missing canvas. A fault of the script as a whole follows the label without a line
// number; it appears because -o and --digest ask for an image.
TEST(DrawCli, BadScriptsExitWith2AndWriteNothing) {
    const struct {
        const char *script;
        std::vector<const char *> messages;  // stderr lines after the script's name
    } cases[] = {
        {"AB 5 5\nAH\nZQ 1\n", {":3: unknown command 'ZQ'"}},
        {"AB 5\n", {":1: AB: missing height (usage: AB width height)"}},
        {"AB 5 5 5\n", {":1: AB: extra argument '5' (usage: AB width height)"}},
        {"AB 5 5\nAH\nAU 1,2 3\n", {":3: AU: extra argument '3' (usage: AU x,y...)"}},
        {"AB 2147483648 5\n", {":1: AB: width '2147483648' is out of range (32 bits)"}},
        {"AB 5 -0x80000001\n", {":1: AB: height '-0x80000001' is out of range (32 bits)"}},
        {"AB 5 5\nAI #FFF\n", {":2: AI: colour '#FFF' is not #RRGGBB"}},
        {"AB 5 5\nAI 0x100000000\n", {":2: AI: colour '0x100000000' is out of range (32 bits)"}},
        {"AB 5 5\nAU 1,2 3,99999999999\n",
         {":2: AU: vertex '3,99999999999' is out of range (32 bits)"}},
        {"AB 5 5\nBF \"x.bmp\n", {":2: quoted text is not closed"}},
        {"AU 1,2\n",
         {":1: AU before AB: there is no canvas yet",
          ": there is no canvas to write: the script never calls AB"}},
        {"AB 5 5\nBA\nAH\n", {":3: AH after BA on line 2: the canvas is gone"}},
        {"AB 5 5\nAY 5 5 0 0 10 10\nline 1,2\n",
         {":3: line (AU) after AY on line 2: the canvas has no rasters",
          ": there is no image to write: the last canvas released its rasters with AY on line 2"}},
        {"AB 5 5\nAB 5 5\n", {":2: AB while the canvas of line 1 is live; end it with BA first"}},
        {"AB 5 5\nAH\nAY 5 5 0 0 10 10\n",
         {": there is no image to write: the last canvas released its rasters with AY on line 3"}},
        {"AA\n", {": there is no canvas to write: the script never calls AB"}},
        {"AB 5\nAH 1\nXX\n",
         {":1: AB: missing height (usage: AB width height)", ":2: AH: extra argument '1' (usage: AH)",
          ":3: unknown command 'XX'"}},
    };
    const fs::path bmp = WorkFile(".bmp");
    for (const auto &c : cases) {
        // The path is the same for all the cases, so a file left by an earlier case or an earlier
        // run would make the last check below fail for the wrong reason.
        fs::remove(bmp);
        const Result r = RunScript(c.script, "-o " + Quote(bmp) + " --digest");
        EXPECT_EQ(r.status, 2) << c.script;
        std::string expected;
        for (const char *message : c.messages) expected += ScriptLabel() + message + "\n";
        EXPECT_EQ(r.err, expected) << c.script;
        EXPECT_EQ(r.out, "") << c.script;
        EXPECT_FALSE(fs::exists(bmp)) << c.script;
    }
}

TEST(DrawCli, ABadLateLineLeavesNothingHalfWritten) {
    const fs::path early = WorkFile(".early.bmp");
    const fs::path bmp = WorkFile(".bmp");
    fs::remove(early);
    // The two files show two things: `early` must not come into being, and the contents of `bmp`
    // must survive. An output file opened before the script was checked would have lost its text.
    WriteFile(bmp, "left alone");
    std::string script = "AB 40 40\nAH\nBF " + Quote(early) + "\nAA\n";
    for (int line = 5; line < 40; ++line) script += "AU 0," + std::to_string(line) + " 100,100\n";
    script += "AU 0,0 1\n";  // line 40
    const Result r = RunScript(script, "-o " + Quote(bmp));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, ScriptLabel() + ":40: AU: extra argument '1' (usage: AU x,y...)\n");
    EXPECT_EQ(r.out, "") << "AA on line 4 must not have run";
    EXPECT_FALSE(fs::exists(early));
    EXPECT_EQ(ReadFile(bmp), "left alone");
}

// AY releases the rasters, so a save after it is refused before anything
// runs: not even the save before AY is made.
TEST(DrawCli, ASaveAfterAYIsRefusedBeforeAnythingRuns) {
    const fs::path early = WorkFile(".early.bmp");
    const fs::path late = WorkFile(".late.bmp");
    for (const char *save : {"BF", "save-bmp", "save"}) {
        fs::remove(early);
        fs::remove(late);
        const Result r = RunScript("AB 5 5\nAH\nBF " + Quote(early) + "\nAY 5 5 0 0 10 10\n" + save + " " +
                                   Quote(late) + "\nAA\n");
        EXPECT_EQ(r.status, 2) << save;
        // BF is an export and stands alone, save-bmp is an alias and brings its export with it,
        // and `save` is shown without one.
        const std::string label = std::string(save) == "save-bmp" ? "save-bmp (BF)" : save;
        EXPECT_EQ(r.err, ScriptLabel() + ":5: " + label + " after AY on line 4: the canvas has no rasters\n");
        EXPECT_EQ(r.out, "") << save;
        EXPECT_FALSE(fs::exists(early)) << save;
        EXPECT_FALSE(fs::exists(late)) << save;
    }
}

TEST(DrawCli, FaultsBeyondTwentyAreCounted) {
    std::string script;
    for (int line = 1; line <= 25; ++line) script += "zz\n";
    const Result r = RunScript(script);
    EXPECT_EQ(r.status, 2);
    std::string expected;
    for (int line = 1; line <= 20; ++line)
        expected += ScriptLabel() + ":" + std::to_string(line) + ": unknown command 'zz'\n";
    // 25 faults less the 20 shown leaves 5, counted in a closing message that has no line number.
    expected += ScriptLabel() + ": 5 more faults not shown\n";
    EXPECT_EQ(r.err, expected);
}

TEST(DrawCli, WarningsBeyondTwentyAreCounted) {
    // 25 found by the dry pass (one-vertex round lines, lines 4, 6, ...)
    // and 25 by running (crossed corners, lines 5, 7, ...): each kind
    // shows 20 and counts the rest.
    std::string script = "AB 8 8\nAH\nAW 0 0 80 80\n";
    for (int i = 0; i < 25; ++i) script += "AK 1,1 30\nAN 50 0 0 50\n";
    std::string expected;
    for (int i = 0; i < 20; ++i)
        expected += ScriptLabel() + ":" + std::to_string(4 + 2 * i) +
                    ": warning: AK: one vertex leaves no mark\n";
    expected += ScriptLabel() + ": 5 more warnings not shown\n";
    for (int i = 0; i < 20; ++i)
        expected += ScriptLabel() + ":" + std::to_string(5 + 2 * i) +
                    ": warning: AN: the corners are crossed, so it draws nothing: (x1, y1) is the "
                    "lower-left corner and (x2, y2) the upper-right\n";
    expected += ScriptLabel() + ": 5 more warnings not shown\n";
    const Result r = RunScript(script);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, expected);
}

TEST(DrawCli, CommandLineFaultsExitWith2) {
    // These fail on the arguments themselves, so none of the named files has to exist: nothing
    // given, an unknown option, two scripts, -o without a file, -o twice. The missing script
    // further down also exits with 2.
    const char *cases[] = {"", "--bogus x.pd", "a.pd b.pd", "a.pd -o", "a.pd -o x.bmp -o y.bmp"};
    for (const char *args : cases) {
        const Result r = RunTool(args);
        EXPECT_EQ(r.status, 2) << args;
        // A search by rfind from position 0 can match only at the start, so this checks that the
        // text begins with the tool's name.
        EXPECT_EQ(r.err.rfind("peldrin-draw: ", 0), 0u) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage: peldrin-draw SCRIPT"), std::string::npos) << args;
    }
    const Result missing = RunTool(Quote(WorkDir() / "no-such-script.pd"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST(DrawCli, HelpListsEveryCommandWithItsArguments) {
    const Result r = RunTool("--help");
    EXPECT_EQ(r.status, 0);
    for (const CommandRow &row : LibraryCommands()) {
        // A row without an export gets two spaces in place of the two letters, which keeps the
        // aliases in one column.
        const std::string line =
            std::string("  ") + (row.name != nullptr ? row.name : "  ") + "  " + row.alias;
        const std::string usage = Usage(row);
        EXPECT_NE(r.out.find(line), std::string::npos) << row.alias;
        // The newline pins the end of the usage text; without it, a usage that is merely the
        // beginning of a longer one would pass.
        EXPECT_NE(r.out.find(usage + "\n"), std::string::npos) << row.alias;
        EXPECT_NE(r.out.find(row.summary), std::string::npos) << row.alias;
    }
}

TEST(DrawCli, QueriesPrintTheirResults) {
    const Result r = RunTool(Quote(ScriptsDir() / "queries.pd"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "AA: PELDRIN.dll V1.2\n"
              "AD: 1\n"
              "AD: 3\n"
              "AE: 30\n"
              "AJ: #000000\n"
              "AJ: #123456\n"
              "AG: 10,580 -3,600\n"
              "AF: 100,200 0,0\n"
              "AC: width 800 height 600 stride 800 bitCount 8 bytesPerPixel 1\n");
}

TEST(DrawCli, FactorsAreReadAsTheNearestDouble) {
    // The script records the scale that each hard factor text must give;
    // the Windows builds replay it and must print the same.
    const Result r = RunTool(Quote(ScriptsDir() / "factors.pd") + " --check --print-queries");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Ten characters are the whole first line with its newline, so 649990 would not pass for
    // 64999. In the next check the newline before 18 keeps a count such as 118 from matching.
    EXPECT_EQ(r.out.substr(0, 10), "AE: 64999\n");
    EXPECT_NE(r.out.find("\n18 checks passed\n"), std::string::npos) << r.out;
}

TEST(DrawCli, FarPolygonsDrawWhatTheRulesDraw) {
    // Each polygon's checksum follows it in the script.
    const Result r = RunTool(Quote(ScriptsDir() / "far-polygons.pd") + " --check");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.out, "2 checks passed\n");
}

// FNV-1a 64 of what a BMP file holds of the DIB: the information header
// (with the image size that the DIB's own header carries), the palette and
// the pixels.
std::string DigestOfBmp(const std::string &file) {
    // The first 14 bytes are the file header, which is no part of the DIB; the information header
    // is the next 40. The file must be at least 54 bytes long, which the caller makes sure of by
    // checking its size first.
    std::string header = file.substr(14, 40);
    // Two bytes of each size are read, enough for sizes up to 65535. The casts keep a byte of 0x80
    // or more from being widened as a negative number.
    const uint32_t width = static_cast<unsigned char>(file[18]) | static_cast<unsigned char>(file[19]) << 8;
    const uint32_t height = static_cast<unsigned char>(file[22]) | static_cast<unsigned char>(file[23]) << 8;
    // Rows are padded to a multiple of four bytes: a width of 5 gives (5 + 3) / 4 * 4 = 8, while
    // 40 stays 40, so the scene has 40 x 30 = 1200 bytes. The loop below stores the number lowest
    // byte first.
    const uint32_t imageSize = ((width + 3) / 4 * 4) * height;
    for (int i = 0; i < 4; ++i) header[20 + i] = static_cast<char>((imageSize >> (8 * i)) & 0xFF);
    uint64_t hash = Fnv1a64(kFnvOffsetBasis, header.data(), header.size());
    hash = Fnv1a64(hash, file.data() + 54, file.size() - 54);
    return Hex64(hash);
}

TEST(DrawCli, DigestOfAClearedCanvasIsItsHeaderPaletteAndZeroPixels) {
    const Result r = RunScript("AB 5 5\nAH\n", "--digest");
    ASSERT_EQ(r.status, 0) << r.err;
    // Built by hand: the 40-byte header of a 5 x 5 DIB, palette entry 1
    // white and the rest black, 5 rows of 8 zero bytes.
    unsigned char dib[40 + 1024 + 40] = {};
    const unsigned char header[40] = {40, 0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 40};
    std::memcpy(dib, header, sizeof header);
    // The palette starts at byte 40 with four bytes an entry, so entry 1 is bytes 44 to 47; its
    // fourth byte stays 0.
    dib[44] = dib[45] = dib[46] = 0xFF;
    EXPECT_EQ(r.out, Hex64(Fnv1a64(kFnvOffsetBasis, dib, sizeof dib)) + "\n");
}

TEST(DrawCli, DigestIsStableAndFollowsThePixels) {
    // Two separate processes must agree, so nothing that changes between runs, such as an address
    // or the time, may enter the digest.
    const Result first = RunScript(kScene, "--digest");
    const Result again = RunScript(kScene, "--digest");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, std::string(kSceneDigest) + "\n");
    EXPECT_EQ(again.out, first.out);

    const Result moved = RunScript(kScene + "AU 0,0 0,0\n", "--digest");
    EXPECT_NE(moved.out, first.out) << "one more pixel must change the digest";
}

TEST(DrawCli, AliasesAndNamesDrawTheSame) {
    const Result byName = RunScript(
        "AB 40 30\nBH #102030\nAH\nAW 0 0 400 300\nAI #FF8000\nAU 10,10 390,290 10,290\n"
        "AI 0x0000FF00\nAT 50,50 350,50 200,250\n",
        "--digest");
    EXPECT_EQ(byName.out, std::string(kSceneDigest) + "\n");
}

TEST(DrawCli, OutputFileHoldsTheCanvasTheDigestDescribes) {
    const fs::path bmp = WorkFile(".bmp");
    WriteFile(bmp, std::string(5000, 'x'));  // an existing, longer file is replaced
    const Result r = RunScript(kScene, "-o " + Quote(bmp) + " --digest");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = ReadFile(bmp);
    // 14 + 40 + 1024 = 1078 bytes come before the pixels, and rows of 40 pixels need no padding.
    // ASSERT stops the test on a short file before DigestOfBmp reads its fixed offsets. The exact
    // size also shows that no tail of the 5000 old bytes remains.
    ASSERT_EQ(file.size(), 1078u + 40u * 30u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(DigestOfBmp(file) + "\n", r.out);
}

TEST(DrawCli, OutputIsTakenBeforeTheLastCanvasEnds) {
    const fs::path kept = WorkFile(".kept.bmp");
    const Result kept1 = RunScript(kScene, "-o " + Quote(kept) + " --digest");
    const fs::path ended = WorkFile(".ended.bmp");
    // The output belongs to the last canvas, so the 9 x 9 one that began and ended first must
    // leave no trace. The image has to be taken before the closing BA, and the digest is printed
    // before the answer of AA.
    const Result ended1 = RunScript(std::string("AB 9 9\nAH\nBA\n") + kScene + "BA\nAA\n",
                                    "-o " + Quote(ended) + " --digest");
    ASSERT_EQ(ended1.status, 0) << ended1.err;
    EXPECT_EQ(ended1.out, kept1.out + "AA: PELDRIN.dll V1.2\n");
    EXPECT_EQ(ReadFile(ended), ReadFile(kept));
}

TEST(DrawCli, ScriptFromStandardInput) {
    const Result r = RunTool("- --digest", kScene);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(kSceneDigest) + "\n");

    // The carriage return must count as part of the line's end; were it kept, it would belong to
    // the last word of the line.
    const Result windows = RunTool("- --digest", std::string("AB 5 5\r\nAH\r\n"));
    EXPECT_EQ(windows.out, RunScript("AB 5 5\nAH\n", "--digest").out) << "CRLF lines read alike";

    const Result bad = RunTool("-", "AB 5 5\nAU\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "<stdin>:2: AU: missing x,y vertices (usage: AU x,y...)\n");
}

TEST(DrawCli, FailingWritesExitWith1) {
    // The write fails because the folder is not there. A failure inside the script names its line;
    // the one from -o belongs to no line, so its message starts with the tool's name.
    const fs::path nowhere = WorkDir() / "no-such-dir" / "x.bmp";
    const Result inScript = RunScript("AB 5 5\nAH\nBF " + Quote(nowhere) + "\nAA\n");
    EXPECT_EQ(inScript.status, 1);
    EXPECT_EQ(inScript.err, ScriptLabel() + ":3: BF could not write '" + nowhere.string() + "'\n");
    EXPECT_EQ(inScript.out, "") << "the run ends at the failure";

    const Result output = RunScript("AB 5 5\nAH\n", "-o " + Quote(nowhere));
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.err, "peldrin-draw: BF could not write '" + nowhere.string() + "'\n");

    // A path's raw bytes would reach the terminal: an escape sequence here.
    const std::string dir = (WorkDir() / "no-such-dir").string();
    for (const char *line : {"BF \"", "save \""}) {
        // The compiler ends the hex escape at the bracket, which is no hex digit, so the path
        // holds one raw ESC byte. In the message that byte must have become four printable
        // characters, a backslash and x1B.
        const Result r = RunScript(std::string("AB 5 5\nAH\n") + line + dir + "/\x1B[2Jx.bmp\"\n");
        EXPECT_EQ(r.status, 1) << line;
        EXPECT_NE(r.err.find(dir + "/\\x1B[2Jx.bmp'\n"), std::string::npos) << r.err;
    }
}

TEST(DrawCli, BfInTheScriptWritesTheImageAndWarnsWhenUncleared) {
    const fs::path bmp = WorkFile(".bmp");
    fs::remove(bmp);
    // The script has no AH, yet the image is written with a warning and not refused: the status
    // stays 0 and the file exists.
    const Result r = RunScript("AB 5 5\nsave " + Quote(bmp) + "\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fs::exists(bmp));
    EXPECT_EQ(r.err, ScriptLabel() +
                         ":2: warning: save writes an image, but the image was never cleared with "
                         "AH: where nothing was drawn it is still blank, palette index 0\n");
}

}  // namespace
}  // namespace draw
