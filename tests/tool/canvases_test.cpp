// Scripts with several canvases by name, "= result" checks under --check,
// and --base: what a recording of a host relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base_dir.h"
#include "command_table.h"
#include "plan.h"
#include "cli_host.h"
#include "run.h"
#include "script.h"

namespace draw {

// The tool runs the script engine's calls; its tests use the engine's names too.
using namespace script;
namespace {

namespace fs = std::filesystem;

// Scripts are taken through the tool's three stages, parsing, checking and running, and the tests
// compare what each stage leaves behind. Replayed does this in one call and fills this record: a
// fault in parsing or checking ends it early, with status still at -1 and both output texts empty.
// Warnings do not stop a run. The Outputs argument chooses checks, printed queries, a digest, an
// image or a base folder, and the canvas argument names the one to write. Tests that save files do
// so under PELDRIN_CANVASES_WORK_DIR and clear old results first where these could hide a failure.
struct Replay {
    std::vector<Diagnostic> errors;
    std::vector<Diagnostic> warnings;
    int status = -1;
    std::string out;
    std::string err;
};

// Reads, checks and (when clean) runs `text` as peldrin-draw would.
Replay Replayed(const std::string &text, Outputs outputs = {}, const std::string &canvas = {}) {
    Replay r;
    std::vector<Call> calls;
    ParseScript(text, LibraryCommands(), &calls, &r.errors);
    if (!r.errors.empty()) return r;
    // The check has to know whether an image is wanted and from which canvas, because a script
    // that is fine by itself is refused when that canvas has nothing to write.
    const Plan plan = CheckScript(calls, outputs.WantsImage(), &r.errors, &r.warnings, canvas);
    if (!r.errors.empty()) return r;
    std::ostringstream out;
    std::ostringstream err;
    // The name "s" stands in for the script's file name and comes back in messages such as "s:5:
    // check failed".
    r.status = RunScript(calls, plan, outputs, "s", out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Binary mode keeps line-end translation out of the comparison. A file that cannot be opened reads
// as an empty string.
std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Messages(const std::vector<Diagnostic> &list) {
    std::string text;
    for (const Diagnostic &d : list) text += std::to_string(d.line) + ": " + d.message + "\n";
    return text;
}

TEST(Canvases, NamesSelectTheCanvasOfTheirLineAndTheLinesAfter) {
    std::vector<Call> calls;
    std::vector<Diagnostic> errors;
    ParseScript("AA\n@view AB 8 8\nAH\n@map\nAB 4 4\n@view AD 3 = 0\n", LibraryCommands(), &calls,
                &errors);
    ASSERT_TRUE(errors.empty()) << Messages(errors);
    // Six lines give five calls, as "@map" alone only selects. AH has no name of its own and stays
    // on view from the line before; AB 4 4 goes to map.
    const std::vector<std::string> canvases = {"", "view", "view", "map", "view"};
    ASSERT_EQ(calls.size(), canvases.size());
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].canvas, canvases[i]) << i;
    EXPECT_TRUE(calls[4].hasExpected);
    EXPECT_EQ(calls[4].expected, "0");
    EXPECT_FALSE(calls[3].hasExpected);

    const struct {
        const char *line;
        const char *message;
    } bad[] = {
        {"@ AH", "'@' is no canvas name (letters, digits, _ and -)"},
        {"@a.b AH", "'@a.b' is no canvas name (letters, digits, _ and -)"},
        {"= 3", "'=' without a command before it"},
        {"@a = 3", "'=' without a command before it"},
    };
    for (const auto &c : bad) {
        // Without this the errors of the earlier lines would still be counted, and the size of 1
        // would hold for the first line only.
        errors.clear();
        ParseScript(c.line, LibraryCommands(), &calls, &errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].message, c.message) << c.line;
    }
}

TEST(Canvases, EachCanvasHasItsOwnStateAndMessagesNameIt) {
    // Two canvases live at once, one released, a name used again.
    const Replay good = Replayed("@a AB 8 8\n@b AB 8 8\n@a AY 8 8 0 0 80 80\n@b AH\nAU 0,0 7,7\n"
                            "@a AD 10\nBA\n@a AB 5 5\n");
    EXPECT_EQ(Messages(good.errors), "");
    EXPECT_EQ(good.status, 0) << good.err;

    const Replay bad = Replayed("@a AB 8 8\n@b AU 0,0 1,1\n@a AB 8 8\n@a AY 8 8 0 0 80 80\n@a AH\n");
    EXPECT_EQ(Messages(bad.errors),
              "2: canvas b: AU before AB: there is no canvas yet\n"
              "3: canvas a: AB while the canvas of line 1 is live; end it with BA first\n"
              "5: canvas a: AH after AY on line 4: the canvas has no rasters\n");
}

TEST(Canvases, OutputsTakeTheLastCreatedCanvasOrTheNamedOne) {
    // Canvas b is the last created, although the script's last line is for a. Naming a must still
    // give its digest, even though BA ends it. Both are only cleared, so size alone tells their
    // digests apart.
    const std::string script = "@a AB 8 8\nAH\n@b AB 6 6\nAH\n@a BA\n";
    Outputs digest;
    digest.digest = true;
    const Replay last = Replayed(script, digest);
    const Replay named = Replayed(script, digest, "a");
    ASSERT_EQ(last.status, 0);
    ASSERT_EQ(named.status, 0);
    EXPECT_EQ(last.out.substr(0, 3), "@b ");
    EXPECT_EQ(named.out.substr(0, 3), "@a ");
    EXPECT_NE(last.out.substr(3), named.out.substr(3)) << "the two canvases differ in size";

    const Replay missing = Replayed(script, digest, "c");
    EXPECT_EQ(Messages(missing.errors), "0: there is no canvas c to write: no AB creates it\n");
    // AY after AB is no fault by itself; it becomes one here because a digest of that canvas is
    // asked for.
    const Replay released = Replayed("@a AB 8 8\nAY 8 8 0 0 80 80\n", digest, "a");
    EXPECT_EQ(Messages(released.errors),
              "0: canvas a: there is no image to write: the canvas released its rasters with AY "
              "on line 2\n");
}

// Another canvas's BA is not the output canvas's: the image is written
// after the output canvas's last shapes, whether it is the last created or
// named.
TEST(Canvases, AnotherCanvasEndingDoesNotWriteTheOutputEarly) {
    const std::string drawn = "AH\nAW 0 0 80 80\nAI #FF0000\nAU 0,0 70,70\n";
    const std::string more = "AI #00FF00\nAN 10 10 40 30\nAU 0,70 70,0\n";
    const fs::path work = fs::path(PELDRIN_CANVASES_WORK_DIR) / "early";
    fs::create_directories(work);
    const fs::path reference = work / "reference.bmp";
    const fs::path written = work / "written.bmp";
    const struct {
        const char *what;
        std::string script;
        const char *canvas;  // --canvas, or empty for the last created
    } cases[] = {
        {"a named canvas", "@a AB 8 8\n" + drawn + "@b AB 6 6\nAH\n@b BA\n@a " + more, "a"},
        {"the last created", "@b AB 6 6\n@a AB 8 8\n" + drawn + "@b BA\n@a " + more, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Everything canvas a draws, saved at the end of the script.
        const Replay whole = Replayed(c.script + "digest\nBF " + reference.string() + "\n");
        ASSERT_EQ(whole.status, 0) << whole.err;
        // Both cases write to the same path, so a file left by the first could pass for the
        // second's.
        fs::remove(written);
        Outputs outputs;
        outputs.digest = true;
        outputs.imagePath = written.string();
        const Replay r = Replayed(c.script, outputs, c.canvas);
        ASSERT_EQ(r.status, 0) << r.err;
        // The digest command prints "digest: " before the value and the digest output prints the
        // canvas name, so the prefix is exchanged before comparing.
        EXPECT_EQ(r.out, "@a " + whole.out.substr(std::string("digest: ").size()));
        EXPECT_EQ(ReadBytes(written), ReadBytes(reference));
    }
}

// Drawing before any fit is worth one warning a canvas, not one a call.
TEST(Canvases, DrawingBeforeAnyFitIsWarnedOnceACanvas) {
    const Replay r = Replayed("@a AB 8 8\nAH\nAU 0,0 7,7\nAM 4 4 3\n@b AB 8 8\nAH\nAN 0 0 5 5\nAU 0,0 7,7\n");
    ASSERT_EQ(Messages(r.errors), "");
    const std::string tail = " draws before any fit (AW, AX): with the mapping that AB set up, world (0, 0) "
                             "is the bottom-left pixel and a pixel is 130000 world units\n";
    EXPECT_EQ(Messages(r.warnings), "3: canvas a: AU" + tail + "7: canvas b: AN" + tail);
}

TEST(Canvases, CheckStopsAtTheFirstResultThatDiffers) {
    // The fit puts 800 world units on 80 pixels, so a pixel is 10 units and AD 100 gives 10.
    const std::string good = "@a AB 80 60\nAW 0 0 800 600\nAD 100 = 10\nAJ = #000000\n";
    Outputs check;
    check.check = true;
    EXPECT_EQ(Replayed(good, check).status, 0);
    EXPECT_EQ(Replayed(good + "AD 100 = 11\n").status, 0) << "without --check results are not compared";

    const Replay wrong = Replayed(good + "AD 100 = 11\nAD 200 = 9\n", check);
    EXPECT_EQ(wrong.status, 3);
    EXPECT_EQ(wrong.err, "s:5: check failed: @a AD gives 10, the recorded host saw 11\n");
    EXPECT_EQ(wrong.out, "") << "only the failure is reported";
    Outputs printing = check;
    printing.printQueries = true;
    // The failing query is printed before it is compared, hence the second "AD: 10". AD 200 would
    // have added a line had the run gone on.
    EXPECT_EQ(Replayed(good + "AD 100 = 11\nAD 200 = 9\n", printing).out,
              "AD: 10\nAJ: #000000\nAD: 10\n")
        << "nothing runs after the failed check";

    // A save that failed for the host may fail again; one that succeeded may not.
    const std::string nowhere = "no-such-folder/x.bmp";
    EXPECT_EQ(Replayed("AB 5 5\nAH\nBF " + nowhere + " = 0\nAA\n", check).status, 0);
    const Replay failed = Replayed("AB 5 5\nAH\nBF " + nowhere + " = 1\n", check);
    EXPECT_EQ(failed.status, 3);
    EXPECT_EQ(failed.err, "s:3: check failed: BF gives 0, the recorded host saw 1\n");
}

// A replay that passes says so in one line, and prints the queries only
// when asked to; their results are the same either way.
TEST(Canvases, CheckThatPassesPrintsOneLineOrTheQueriesToo) {
    // The text ends in "digest = " so that each case can append the value. That value comes from a
    // plain run without AD and AJ, which draw nothing; substr(8, 16) cuts the 16 digits out after
    // "digest: ".
    const std::string script = "AB 80 60\nAW 0 0 800 600\nAD 100 = 10\nAJ\nAH\ndigest = ";
    const std::string digest = Replayed("AB 80 60\nAW 0 0 800 600\nAH\ndigest\n").out.substr(8, 16);
    Outputs check;
    check.check = true;
    Outputs printing = check;
    printing.printQueries = true;
    Outputs plainPrinting;
    plainPrinting.printQueries = true;
    const struct {
        std::string script;
        Outputs outputs;
        std::string out;
    } cases[] = {
        {script + digest + "\n", check, "2 checks passed\n"},
        {script + digest + "\n", printing, "AD: 10\nAJ: #000000\ndigest: " + digest + "\n2 checks passed\n"},
        {"AB 5 5\nAD 1300000 = 10\n", check, "1 check passed\n"},
        {"AB 5 5\nAD 100\nAA\n", check,
         "no checks: no line of the script gives a result (= RESULT) to compare\n"},
        {"AB 5 5\nAA = PELDRIN.dll V1.2\n", plainPrinting, "AA: PELDRIN.dll V1.2\n"},
    };
    for (const auto &c : cases) {
        const Replay r = Replayed(c.script, c.outputs);
        EXPECT_EQ(r.status, 0) << c.script << r.err;
        EXPECT_EQ(r.out, c.out) << c.script;
        EXPECT_EQ(r.err, "") << c.script;
    }
}

TEST(Canvases, DigestCommandFollowsThePixels) {
    const Replay r = Replayed("AB 8 8\nAH\ndigest\nAU 0,0 20,20\ndigest\n");
    ASSERT_EQ(r.status, 0);
    // Each line is 8 characters of prefix, 16 digits and a newline, 25 in all, so splitting at 25
    // separates the two digests.
    ASSERT_EQ(r.out.size(), 2 * (8 + 16 + 1));
    EXPECT_EQ(r.out.substr(0, 8), "digest: ");
    EXPECT_NE(r.out.substr(0, 25), r.out.substr(25)) << r.out;
}

TEST(Canvases, BasePlacesEveryPathUnderTheFolder) {
    // An empty base leaves the path as it is. Otherwise the drive letter and leading slashes are
    // dropped and backslashes become slashes, so an absolute path also lands inside the folder.
    const struct {
        const char *base;
        const char *path;
        const char *placed;
    } cases[] = {
        {"", "C:\\maps\\a.bmp", "C:\\maps\\a.bmp"},
        {"out", "a.bmp", "out/a.bmp"},
        {"out", "/home/me/a.bmp", "out/home/me/a.bmp"},
#if !defined(_WIN32)
        {"out", "C:\\maps\\a.bmp", "out/maps/a.bmp"},
        {"out", "\\\\server\\share\\a.bmp", "out/server/share/a.bmp"},
        {"out", "maps\\a.bmp", "out/maps/a.bmp"},
#endif
    };
    for (const auto &c : cases) EXPECT_EQ(RebasePath(c.base, c.path), c.placed) << c.path;

    // The folder of a save that succeeded for the host is made under the base.
    const fs::path base = fs::path(PELDRIN_CANVASES_WORK_DIR) / "base";
    // Files of an earlier run would otherwise satisfy the first exists test or break the second.
    fs::remove_all(base);
    Outputs outputs;
    outputs.check = true;
    outputs.base = base.string();
    // The expected result decides about the folder. With = 1 maps is made and the save succeeds;
    // with = 0 b is not made, so the save fails as recorded and both checks pass.
    const Replay r = Replayed("AB 5 5\nAH\nBF \"C:\\\\maps\\\\a.bmp\" = 1\nBF b/c.bmp = 0\n", outputs);
    EXPECT_EQ(r.status, 0) << r.err;
#if !defined(_WIN32)
    EXPECT_TRUE(fs::exists(base / "maps" / "a.bmp"));
#endif
    EXPECT_FALSE(fs::exists(base / "b")) << "a save that failed for the host fails again";
}

}  // namespace
}  // namespace draw
