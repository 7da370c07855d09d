// The rows of peldrin-draw's command table: each calls its export with the
// script's arguments in the export's order, and refuses bad lines with a
// message that names the fault.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_table.h"
#include "peldrin_names.h"
#include "digest.h"
#include "plan.h"
#include "cli_host.h"
#include "run.h"
#include "script.h"

namespace draw {

// The tool runs the script engine's calls; its tests use the engine's names too.
using namespace script;
namespace {

// 64 x 48 pixels, 10 world units a pixel, the world origin in the middle.
const char kSetup[] = "AB 64 48\nBH #203040\nAH\nAW -320 -240 640 480\nAI #FFC000\n";

// The digest of the canvas after kSetup and `lines`, run by the tool.
std::string ToolDigest(const std::string &lines) {
    std::vector<Call> calls;
    std::vector<Diagnostic> errors;
    std::vector<Diagnostic> warnings;
    ParseScript(kSetup + lines, LibraryCommands(), &calls, &errors);
    for (const Diagnostic &d : errors) ADD_FAILURE() << lines << ":" << d.line << ": " << d.message;
    // The flag is true because a digest is wanted, which needs an image; a script that leaves none
    // is then at fault. Check below passes false, so its scripts may end without one.
    const Plan plan = CheckScript(calls, true, &errors, &warnings);
    for (const Diagnostic &d : errors) ADD_FAILURE() << lines << ":" << d.line << ": " << d.message;
    Outputs outputs;
    outputs.digest = true;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunScript(calls, plan, outputs, "test", out, err), 0) << err.str();
    return out.str();
}

// The digest of the same canvas set up by hand, after `draw`.
template <typename Draw>
std::string DirectDigest(Draw draw) {
    // These calls must stay in step with kSetup, line for line, with the same values in the same
    // order. If one side changes alone, the comparisons with ToolDigest fail though the tool is
    // right.
    PeldrinHandle c = AB(64, 48);
    // A script colour is #RRGGBB, while the export takes a number with red in its lowest byte:
    // #203040 becomes 0x00403020, and #FFC000 below becomes 0x0000C0FF.
    BH(c, 0x00403020);
    AH(c);
    AW(c, -320, -240, 640, 480);
    AI(c, 0x0000C0FF);
    draw(c);
    // The digest reads the DIB through the pointer that AC returns, so it is taken before BA ends
    // the canvas. The newline matches the line the tool prints, which lets the two strings be
    // compared whole.
    const std::string digest = Hex64(DibDigest(*AC(c))) + "\n";
    BA(c);
    return digest;
}

// A line across the canvas, so that a change of the mapping shows in the
// pixels.
const char kProbe[] = "AU -300,-200 250,220 -100,230\n";
void Probe(PeldrinHandle c) {
    Vertex v[3] = {{-300, -200}, {250, 220}, {-100, 230}};
    AU(c, v, 3);
}

struct RowCase {
    const char *lines;
    void (*draw)(PeldrinHandle);
};

// Draws each case twice, once by the tool and once by direct calls, and compares the digests.
// Where the arguments differ, as in 40 -30 150, two of them exchanged in the command table would
// move pixels. The script side uses aliases such as `disk` as well as export names such as AM.
TEST(CommandRows, CallTheirExportsWithTheArgumentsInOrder) {
    const RowCase cases[] = {
        {"disk 40 -30 150\n", [](PeldrinHandle c) { AM(c, 40, -30, 150); }},
        {"fill-rect -200 -100 150 60\n", [](PeldrinHandle c) { AN(c, -200, -100, 150, 60); }},
        {"polygon -250,-200 200,-150 -50,200 250,180 -280,40\n",
         [](PeldrinHandle c) {
             // The array holds one element more than the five vertices passed on, and that last
             // one is zero-filled. The filled polygon in the readable names test has such an
             // element too, while the line cases size their arrays exactly.
             Vertex v[6] = {{-250, -200}, {200, -150}, {-50, 200}, {250, 180}, {-280, 40}};
             AO(c, v, 5);
         }},
        {"circle -60 40 300\n", [](PeldrinHandle c) { AR(c, -60, 40, 300); }},
        {"rect -200 -100 150 60\n", [](PeldrinHandle c) { AS(c, -200, -100, 150, 60); }},
        {"origin\n", [](PeldrinHandle c) { AZ(c); }},
        {"round-line -250,-200 200,-150 -50,200 90\n",
         [](PeldrinHandle c) {
             Vertex v[] = {{-250, -200}, {200, -150}, {-50, 200}};
             AK(c, v, 3, 90);
         }},
        {"rect-line -250,-200 200,-150 -50,200 90 30\n",
         [](PeldrinHandle c) {
             // The numbers after the x,y pairs belong to the pen: 90 is its width and 30 its
             // height. The round pen above takes the width alone, so there the pairs end one word
             // from the end of the line and here two.
             Vertex v[] = {{-250, -200}, {200, -150}, {-50, 200}};
             AL(c, v, 3, 90, 30);
         }},
        {"round-outline -250,-200 200,-150 -50,200 90\n",
         [](PeldrinHandle c) {
             Vertex v[] = {{-250, -200}, {200, -150}, {-50, 200}};
             AP(c, v, 3, 90);
         }},
        {"rect-outline -250,-200 200,-150 -50,200 90 30\n",
         [](PeldrinHandle c) {
             Vertex v[] = {{-250, -200}, {200, -150}, {-50, 200}};
             AQ(c, v, 3, 90, 30);
         }},
        {"AM 40 -30 150\nBI\nAN -100 -100 100 0\n",
         [](PeldrinHandle c) {
             AM(c, 40, -30, 150);
             BI(c);
             AN(c, -100, -100, 100, 0);
         }},
        {"mask -200 150 250 -120\nfill-rect -320 -240 320 240\nmask-erase\ndisk 0 0 200\n"
         "mask-draw\ndisk 0 0 80\nend-mask\n",
         [](PeldrinHandle c) {
             // The mask's corners are given as left, top, right, bottom, with y growing upwards,
             // so the top of 150 lies above the bottom of -120. With those two exchanged the mask
             // would be empty and nothing would be laid on the image.
             BB(c, -200, 150, 250, -120);
             AN(c, -320, -240, 320, 240);
             BD(c);
             AM(c, 0, 0, 200);
             BE(c);
             AM(c, 0, 0, 80);
             BC(c);
         }},
        // A second BB takes and clears a new rectangle; the tool replays it.
        {"mask -300 200 300 -200\nfill-rect -320 -240 320 240\nmask -100 100 100 -100\n"
         "disk 0 0 300\nend-mask\n",
         [](PeldrinHandle c) {
             BB(c, -300, 200, 300, -200);
             AN(c, -320, -240, 320, 240);
             BB(c, -100, 100, 100, -100);
             AM(c, 0, 0, 300);
             BC(c);
         }},
    };
    // Both sides could agree merely because nothing was drawn, for instance if a shape fell
    // outside the canvas. The digest of the bare set-up rules that out: a case whose direct
    // drawing equals it fails.
    const std::string blank = DirectDigest([](PeldrinHandle) {});
    for (const RowCase &c : cases) {
        const std::string direct = DirectDigest(c.draw);
        EXPECT_NE(direct, blank) << c.lines << "must draw something on the canvas";
        EXPECT_EQ(ToolDigest(c.lines), direct) << c.lines;
    }
}

TEST(CommandRows, ZoomsPassTheFactorAndThePixel) {
    const struct {
        std::string lines;
        void (*zoom)(PeldrinHandle);
    } cases[] = {
        {"zoom 0.5 12 30\n", [](PeldrinHandle c) { AV(c, 0.5, 12, 30); }},
        {"AV 2 50 7\n", [](PeldrinHandle c) { AV(c, 2.0, 50, 7); }},
        {"zoom-centre 0.25\n", [](PeldrinHandle c) { ZZ(c, 0.25, 0, 0); }},
        {"ZZ 0.25 9 -9\n", [](PeldrinHandle c) { ZZ(c, 0.25, 9, -9); }},
        // The undo of the history: back to the view before the first zoom.
        {"ZZ 0.5\nzoom-centre 2\n",
         [](PeldrinHandle c) {
             // The script gives just a factor, and the values left out are passed as 0. The two
             // factors multiply to 0.5 x 2 = 1, which is why the second call restores the view.
             ZZ(c, 0.5, 0, 0);
             ZZ(c, 2.0, 0, 0);
         }},
    };
    for (const auto &c : cases) {
        // This lambda captures the case, which a plain function pointer could not carry;
        // DirectDigest takes it because it is a template. It calls the lambda before it returns,
        // so holding c by reference is enough.
        const std::string direct = DirectDigest([&c](PeldrinHandle h) {
            c.zoom(h);
            Probe(h);
        });
        EXPECT_EQ(ToolDigest(c.lines + kProbe), direct) << c.lines;
    }
    EXPECT_NE(ToolDigest(std::string("zoom 0.5 12 30\n") + kProbe),
              ToolDigest(std::string("zoom 0.5 30 12\n") + kProbe))
        << "the probe must see where the zoom went";
}

TEST(CommandRows, ZoomCentreMayLeaveOutItsTrailingValues) {
    const struct {
        const char *line;
        int32_t x;
        int32_t y;
    } cases[] = {
        {"ZZ 2", 0, 0},
        {"ZZ 2 5", 5, 0},
        {"zoom-centre 2 5 -6", 5, -6},
    };
    for (const auto &c : cases) {
        std::vector<Call> calls;
        std::vector<Diagnostic> errors;
        ParseScript(c.line, LibraryCommands(), &calls, &errors);
        // ASSERT leaves the test on failure, before calls[0] is read from what may be an empty
        // list. The message can read errors[0] because gtest builds it only when the check fails,
        // and then errors has an entry.
        ASSERT_TRUE(errors.empty()) << c.line << ": " << errors[0].message;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Factor(0), 2.0) << c.line;
        EXPECT_EQ(calls[0].Int(1), c.x) << c.line;
        EXPECT_EQ(calls[0].Int(2), c.y) << c.line;
    }
}

// A message uses the name that the script used: an alias is followed by its export in brackets, as
// in `disk (AM)`, while an export stands alone, and the usage text repeats the script's word.
// Missing and extra arguments bring the usage with them; a value that cannot be read does not. Two
// of the range cases sit just past a limit: 2147483648 is 2^31 and 0x100000000 is 2^32.
TEST(CommandRows, BadLinesOfTheShapeZoomAndMaskRows) {
    const struct {
        const char *line;
        const char *message;
    } cases[] = {
        {"disk 1 2", "disk (AM): missing diameter (usage: disk x y diameter)"},
        {"AM 1 2 3 4", "AM: extra argument '4' (usage: AM x y diameter)"},
        {"AM 1,2 3", "AM: x '1,2' is not a number"},
        {"fill-rect 0 0 10", "fill-rect (AN): missing y2 (usage: fill-rect x1 y1 x2 y2)"},
        {"AN 0 0 10 0x100000000", "AN: y2 '0x100000000' is out of range (32 bits)"},
        {"polygon", "polygon (AO): missing x,y vertices (usage: polygon x,y...)"},
        {"AO 1,2 3,4 5", "AO: extra argument '5' (usage: AO x,y...)"},
        {"AO 1,2 3,y", "AO: vertex '3,y' is not x,y"},
        {"circle 0 0", "circle (AR): missing diameter (usage: circle x y diameter)"},
        {"AR 0 0 2147483648", "AR: diameter '2147483648' is out of range (32 bits)"},
        {"rect 1 2 3 4 5", "rect (AS): extra argument '5' (usage: rect x1 y1 x2 y2)"},
        {"AS 1 2 3", "AS: missing y2 (usage: AS x1 y1 x2 y2)"},
        {"origin 0 0", "origin (AZ): extra argument '0' (usage: origin)"},
        {"zoom 2 0", "zoom (AV): missing y (usage: zoom factor x y)"},
        {"AV 2", "AV: missing x (usage: AV factor x y)"},
        {"AV 1.5.0 0 0", "AV: factor '1.5.0' is not a decimal number"},
        {"AV nan 0 0", "AV: factor 'nan' is not a decimal number"},
        {"AV 2 0.5 0", "AV: x '0.5' is not a number"},
        {"zoom-centre", "zoom-centre (ZZ): missing factor (usage: zoom-centre factor [unused-x] [unused-y])"},
        {"ZZ 2 0 0 0", "ZZ: extra argument '0' (usage: ZZ factor [unused-x] [unused-y])"},
        {"ZZ 0x2", "ZZ: factor '0x2' is not a decimal number"},
        {"ZZ 2 x", "ZZ: unused-x 'x' is not a number"},
        {"round-line 1,2 3,4", "round-line (AK): missing pen-width (usage: round-line x,y... pen-width)"},
        {"AK 1,2 3,4 5 6", "AK: extra argument '6' (usage: AK x,y... pen-width)"},
        {"rect-line 1,2 3,4 5", "rect-line (AL): missing pen-height (usage: rect-line x,y... pen-width pen-height)"},
        {"AL 5 6", "AL: vertices '5' are not x,y pairs; give at least one vertex"},
        {"round-outline 1,2 x", "round-outline (AP): pen-width 'x' is not a number"},
        {"AQ 1,2 3,4 5 0x1FFFFFFFF", "AQ: pen-height '0x1FFFFFFFF' is out of range (32 bits)"},
        {"mask 0 10 10", "mask (BB): missing bottom (usage: mask left top right bottom)"},
        {"BB 0 10 10 0 5", "BB: extra argument '5' (usage: BB left top right bottom)"},
        {"end-mask 1", "end-mask (BC): extra argument '1' (usage: end-mask)"},
        {"mask-erase now", "mask-erase (BD): extra argument 'now' (usage: mask-erase)"},
        {"BE 0", "BE: extra argument '0' (usage: BE)"},
    };
    for (const auto &c : cases) {
        std::vector<Call> calls;
        std::vector<Diagnostic> errors;
        ParseScript(std::string("AB 5 5\n") + c.line + "\n", LibraryCommands(), &calls, &errors);
        // A line reports its first fault and no more: `AV 2` lacks both x and y, but the message
        // names x alone.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].line, 2) << c.line;
        EXPECT_EQ(errors[0].message, c.message) << c.line;
    }
}

struct Checked {
    std::vector<Diagnostic> errors;
    std::vector<Diagnostic> warnings;
};

// Parses a script and takes it through the dry pass without drawing. The scripts given here must
// parse, so what is left in errors comes from the state rules. The parse check is an EXPECT
// because gtest's ASSERT cannot be used in a function that returns a value.
Checked Check(const std::string &script) {
    std::vector<Call> calls;
    Checked c;
    ParseScript(script, LibraryCommands(), &calls, &c.errors);
    EXPECT_TRUE(c.errors.empty()) << script;
    CheckScript(calls, false, &c.errors, &c.warnings);
    return c;
}

TEST(CommandRows, StateRulesOfTheNewRows) {
    const struct {
        const char *script;
        int line;
        const char *message;
    } refused[] = {
        {"AM 0 0 9", 1, "AM before AB: there is no canvas yet"},
        {"AB 5 5\nAY 5 5 0 0 9 9\norigin", 3, "origin (AZ) after AY on line 2: the canvas has no rasters"},
        {"AB 5 5\nAY 5 5 0 0 9 9\npolygon 1,1 2,2", 3, "polygon (AO) after AY on line 2: the canvas has no rasters"},
        {"AB 5 5\nBA\nzoom 2 0 0", 3, "zoom (AV) after BA on line 2: the canvas is gone"},
        {"ZZ 2", 1, "ZZ before AB: there is no canvas yet"},
        {"AB 5 5\nAY 5 5 0 0 9 9\nBB 0 9 9 0", 3, "BB after AY on line 2: the canvas has no rasters"},
        {"BD", 1, "BD before AB: there is no canvas yet"},
    };
    for (const auto &c : refused) {
        const Checked r = Check(c.script);
        ASSERT_EQ(r.errors.size(), 1u) << c.script;
        EXPECT_EQ(r.errors[0].line, c.line) << c.script;
        EXPECT_EQ(r.errors[0].message, c.message) << c.script;
    }

    // Zooms only change the mapping, so they are allowed once AY released
    // the rasters; mask pens likewise, as the library allows them.
    const Checked released = Check("AB 5 5\nBB 0 9 9 0\nAY 5 5 0 0 9 9\nAV 2 1 1\nZZ 0.5\nBD\nBE\nBA");
    EXPECT_TRUE(released.errors.empty());
    ASSERT_EQ(released.warnings.size(), 1u);
    EXPECT_EQ(released.warnings[0].line, 8) << "BA in mask mode";
}

TEST(CommandRows, TheDryPassWarnsOfTheSilentTraps) {
    // A cleared 8 x 8 canvas, fitted 10 world units a pixel: lines 1 to 3.
    const std::string setup = "AB 8 8\nAH\nAW 0 0 80 80\n";
    // AH leaves the background and white; 253 more colours fill the
    // palette, so lines 257 on find it full, which is said once.
    std::string fullPalette = setup;
    for (int i = 0; i < 253; ++i) fullPalette += "AI " + std::to_string(0x100 + i) + "\n";
    const struct {
        std::string script;
        int line;
        std::string message;
    } cases[] = {
        {"AB 4 8\nAH\nAW 0 0 80 80", 1, "AB: width 4 is raised to 5"},
        {"create 70000 8\nBA", 1, "create (AB): width 70000 is lowered to 65532"},
        {"AB 8 -3\nBA", 1, "AB: height -3 is raised to 5"},
        {"AB 8 8\nAH\nline 1,1 5,5\nfit 0 0 80 80\nline 1,1", 3,
         "line (AU) draws before any fit (AW, AX): with the mapping that AB set up, world (0, 0) "
         "is the bottom-left pixel and a pixel is 130000 world units"},
        {setup + "AI #FF0000\nAH\nAM 40 40 30\nAM 40 40 30", 6,
         "AM draws in palette index 1 (white): AH on line 5 reset the pen that AI chose on "
         "line 4; choose it again after AH"},
        {fullPalette + "AI 0xFF0000\nAI #FF0000\nAI 0x100\n", 257,
         "AI finds the palette full (255 entries since AH on line 2), so #0000FF and every "
         "further new colour draw in palette index 1 (white)"},
        {setup + "round-line 10,10 90", 4, "round-line (AK): one vertex leaves no mark"},
        {setup + "mask 0 80 80 0\nBB 0 40 40 0\nBC", 5,
         "BB while mask mode is on since line 4 takes and clears a new rectangle; the pen "
         "saved then stays"},
        {setup + "end-mask", 4, "end-mask (BC) outside mask mode does nothing; BB begins it"},
        {setup + "BB 0 80 80 0\nAM 40 40 30\ndestroy", 6,
         "destroy (BA) ends the canvas in the mask mode that BB began on line 4: what was drawn "
         "into the mask never reaches the image; BC lays it on"},
        {setup + "BB 0 80 80 0\nAM 40 40 30", 0,
         "the script ends in the mask mode that BB began on line 4: what was drawn into the mask "
         "never reaches the image; BC lays it on"},
    };
    for (const auto &c : cases) {
        const Checked r = Check(c.script);
        EXPECT_TRUE(r.errors.empty()) << c.script;
        ASSERT_EQ(r.warnings.size(), 1u) << c.message << "\n" << r.warnings.back().message;
        EXPECT_EQ(r.warnings[0].line, c.line) << c.message;
        EXPECT_EQ(r.warnings[0].message, c.message);
    }
    // No warning once the pen is chosen again after AH, nor for colours
    // the palette already holds.
    EXPECT_TRUE(Check(setup + "AI #FF0000\nAH\nAI #FF0000\nAM 40 40 30").warnings.empty());
    EXPECT_TRUE(Check(setup + "AI #FF0000\nAH\norigin\nAM 40 40 30").warnings.empty())
        << "the origin's cross is white whatever the pen, and leaves white the pen";
    // None of these needs a new entry: 0x100 is the loop's first colour, and white and 0 are there
    // since AH.
    EXPECT_TRUE(Check(fullPalette + "AI 0x100\nAI #FFFFFF\nAI 0\n").warnings.empty());
}

// The warnings that only the library's own answers can give, while the
// script runs.
TEST(CommandRows, RunningWarnsWhereOnlyTheLibraryKnows) {
    // The canvas of kSetup is 64 x 48 pixels, so a window of 40 x 30 units asks for less than one
    // unit a pixel, which comes out as the 0 in the first message.
    const struct {
        const char *lines;
        int line;  // after kSetup's five lines
        const char *message;
    } cases[] = {
        {"fit 0 0 40 30\n", 6,
         "fit (AW): the window asks for 0 world units a pixel, below the least scale 3, so the "
         "picture comes out smaller than the window"},
        {"AX 100 100 0 0 250 250\n", 6,
         "AX: the window asks for 2 world units a pixel, below the least scale 3, so the picture "
         "comes out smaller than the window"},
        {"fill-rect 100 0 -100 50\n", 6,
         "fill-rect (AN): the corners are crossed, so it draws nothing: (x1, y1) is the "
         "lower-left corner and (x2, y2) the upper-right"},
        {"AS -100 50 100 0\n", 6,
         "AS: the corners are crossed, so it draws nothing: (x1, y1) is the lower-left corner and "
         "(x2, y2) the upper-right"},
        {"mask -200 -100 200 100\nBC\n", 6,
         "mask (BB): top lies below bottom, so the mask is empty and BC lays nothing"},
    };
    for (const auto &c : cases) {
        std::vector<Call> calls;
        std::vector<Diagnostic> errors;
        std::vector<Diagnostic> warnings;
        ParseScript(std::string(kSetup) + c.lines, LibraryCommands(), &calls, &errors);
        ASSERT_TRUE(errors.empty()) << c.lines;
        // The dry pass must stay silent about these scripts. With no warning from it, the text
        // checked below can have come only from the run.
        const Plan plan = CheckScript(calls, false, &errors, &warnings);
        EXPECT_TRUE(warnings.empty()) << c.lines << warnings[0].message;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunScript(calls, plan, Outputs{}, "test", out, err), 0);
        // The whole of err is compared, so a second warning would fail the test too. The status of
        // 0 shows that a warning does not count as a failure.
        EXPECT_EQ(err.str(), "test:" + std::to_string(c.line) + ": warning: " + c.message + "\n");
    }
    // Corners that fall on one pixel are not crossed, whatever their order.
    std::vector<Call> calls;
    std::vector<Diagnostic> errors;
    // The set-up gives 10 world units a pixel, so (5, 5) and (1, 1) fall in the same pixel and the
    // reversed corners do not count as crossed. The fit asks for 640 / 64 = 10 units a pixel,
    // above the least scale of 3, so it gives no warning either.
    ParseScript(std::string(kSetup) + "AN 5 5 1 1\nfit -320 -240 640 480\n", LibraryCommands(), &calls, &errors);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunScript(calls, Plan{calls.size(), {}}, Outputs{}, "test", out, err), 0);
    EXPECT_EQ(err.str(), "");
}

TEST(CommandRows, MaskPensOutsideMaskModeAreWarnedAbout) {
    const Checked r = Check("AB 5 5\nAH\nmask-erase\nBB 0 9 9 0\nBD\nBE\nBC\nBE");
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0].line, 3);
    EXPECT_EQ(r.warnings[0].message, "mask-erase (BD) outside mask mode does nothing; BB begins it");
    EXPECT_EQ(r.warnings[1].line, 8);
    EXPECT_EQ(r.warnings[1].message, "BE outside mask mode does nothing; BB begins it");
}

TEST(CommandRows, FindTakesWholeNamesOnly) {
    const CommandTable &table = LibraryCommands();
    EXPECT_STREQ(table.Find("line").row->name, "AU");
    EXPECT_STREQ(table.Find("line").word, "line");
    EXPECT_STREQ(table.Find("fill-polygon").word, "fill-polygon");
    EXPECT_STREQ(table.Find("save").row->alias, "save");
    // Near misses must not match: a prefix, a longer word, the empty word, lower case for upper.
    // The view over AU and a NUL is three characters long, so a comparison that stopped at the NUL
    // would take it for AU.
    for (const std::string_view word : {std::string_view("lin"), std::string_view("linex"),
                                        std::string_view("AU\0", 3), std::string_view("A"),
                                        std::string_view(""), std::string_view("au")})
        EXPECT_EQ(table.Find(word).row, nullptr) << word;
}

// Every wrapper of the C names header calls the export whose row takes
// the same name with dashes, and every export has a wrapper.
TEST(CommandRows, TheNamesHeaderAndTheTableAgree) {
    std::ifstream file(PELDRIN_INCLUDE_DIR "/peldrin_names.h", std::ios::binary);
    ASSERT_TRUE(file) << "cannot read peldrin_names.h";
    const std::string text(std::istreambuf_iterator<char>(file), {});
    // Group 1 is the wrapper's name after peldrin_, group 2 the first function that its body
    // calls. The pattern expects that call at the very start of the body, after an optional
    // return, and a parameter list without inner brackets. A wrapper written otherwise goes
    // unmatched, and its export is then reported as having no wrapper.
    const std::regex wrapper(R"(peldrin_(\w+)\([^)]*\)\s*\{\s*(?:return\s+)?(\w+)\()");
    std::set<std::string> wrapped;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), wrapper); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1];
        const std::string exportName = (*it)[2];
        for (char &ch : name)
            if (ch == '_') ch = '-';
        const Lookup found = LibraryCommands().Find(name);
        ASSERT_NE(found.row, nullptr) << "the tool does not take " << name;
        EXPECT_STREQ(found.row->name, exportName.c_str()) << name;
        wrapped.insert(exportName);
    }
    for (const CommandRow &row : LibraryCommands()) {
        // Rows with a null name have no export to wrap. The check must come first, as building a
        // string from a null pointer for count is undefined.
        if (row.name != nullptr) {
            EXPECT_EQ(wrapped.count(row.name), 1u) << row.name << " has no wrapper";
        }
    }
}

TEST(CommandRows, ReadableNamesDrawWhatTheirExportsDraw) {
    const std::string tool = ToolDigest(
        "set-colour #3080FF\nfit-window -160 -120 320 240\n"
        "fill-polygon -150,-100 140,-110 0,110\nset-background #101010\n"
        "use-background-pen\nround-line -100,0 100,0 30\n");
    const std::string names = DirectDigest([](PeldrinHandle c) {
        peldrin_set_colour(c, 0x00FF8030);
        peldrin_fit_window(c, -160, -120, 320, 240);
        Vertex v[4] = {{-150, -100}, {140, -110}, {0, 110}};
        peldrin_fill_polygon(c, v, 3);
        peldrin_set_background(c, 0x00101010);
        peldrin_use_background_pen(c);
        Vertex line[2] = {{-100, 0}, {100, 0}};
        peldrin_round_line(c, line, 2, 30);
    });
    EXPECT_EQ(tool, names);
}

TEST(CommandRows, TheCityExampleCallsEveryCommand) {
    std::ifstream file(PELDRIN_EXAMPLES_DIR "/city.pd", std::ios::binary);
    ASSERT_TRUE(file) << "cannot read the example";
    const std::string text(std::istreambuf_iterator<char>(file), {});
    std::vector<Call> calls;
    std::vector<Diagnostic> errors;
    ParseScript(text, LibraryCommands(), &calls, &errors);
    ASSERT_TRUE(errors.empty()) << errors[0].line << ": " << errors[0].message;
    std::set<std::string> called;
    // Both loops use Name() and not the name field, which can be null. The example is parsed but
    // not run; a command added to the table needs a line in city.pd, or this test fails.
    for (const Call &call : calls) called.insert(call.row->Name());
    for (const CommandRow &row : LibraryCommands())
        EXPECT_EQ(called.count(row.Name()), 1u) << row.Name() << " (" << row.alias << ") is not in it";
}

}  // namespace
}  // namespace draw
