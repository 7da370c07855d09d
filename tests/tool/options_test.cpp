// peldrin-draw's options: --version, --help with the exit statuses,
// --quiet and --strict, and the manual page that describes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli_support.h"
#include "options.h"
#include "peldrin.h"

namespace draw {

// The tool runs the script engine's calls; its tests use the engine's names too.
using namespace script;
namespace {

using namespace cli;

TEST(Options, VersionNamesTheToolAndTheLibrary) {
    const Result r = RunTool("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "peldrin-draw " + std::to_string(PELDRIN_VERSION_MAJOR) + "." +
                         std::to_string(PELDRIN_VERSION_MINOR) + "\nlibrary: " + AA() + "\n");
}

TEST(Options, HelpListsEveryOptionAndTheExitStatuses) {
    const Result r = RunTool("--help");
    EXPECT_EQ(r.status, 0);
    for (const char *option : kOptionNames)
        EXPECT_NE(r.out.find(std::string("  ") + option), std::string::npos) << option;
    for (const char *status : {"Exit status:\n", "\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "})
        EXPECT_NE(r.out.find(status), std::string::npos) << status;
}

// The manual page is written by hand; this keeps it in step with the options.
TEST(Options, TheManualPageNamesEveryOptionAndExitStatus) {
    const std::string page = ReadFile(PELDRIN_DRAW_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << PELDRIN_DRAW_MAN_PAGE;
    for (std::string option : kOptionNames) {
        std::string roff;  // roff writes a minus sign as \-
        for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(roff), std::string::npos) << option << " is not in the manual page";
    }
    for (const char *status : {".B 0\n", ".B 1\n", ".B 2\n", ".B 3\n"})
        EXPECT_NE(page.find(status), std::string::npos) << status;
#if !defined(_WIN32)
    if (std::system("command -v groff > /dev/null 2>&1") == 0) {
        const fs::path said = WorkFile(".groff");
        EXPECT_EQ(std::system(("groff -man -ww -z " + Quote(PELDRIN_DRAW_MAN_PAGE) + " > " +
                               Quote(said) + " 2>&1")
                                  .c_str()),
                  0);
        EXPECT_EQ(ReadFile(said), "") << "groff warns about the manual page";
    }
#endif
}

// A script whose dry pass warns (line 1) and whose run warns (line 4).
const char kWarned[] = "AB 4 40\nAH\nAW 0 0 40 40\nAN 30 0 0 30\nAA\n";

TEST(Options, QuietSilencesWarnings) {
    const Result shown = RunScript(kWarned);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, ScriptLabel() + ":1: warning: AB: width 4 is raised to 5\n" + ScriptLabel() +
                             ":4: warning: AN: the corners are crossed, so it draws nothing: (x1, y1) "
                             "is the lower-left corner and (x2, y2) the upper-right\n");
    const Result quiet = RunScript(kWarned, "--quiet");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, shown.out);
}

TEST(Options, StrictMakesWarningsFaults) {
    const fs::path bmp = WorkFile(".bmp");
    fs::remove(bmp);
    // Found by the dry pass: nothing runs.
    const Result dry = RunScript(kWarned, "--strict -o " + Quote(bmp));
    EXPECT_EQ(dry.status, 2);
    EXPECT_EQ(dry.err, ScriptLabel() + ":1: AB: width 4 is raised to 5\n");
    EXPECT_EQ(dry.out, "");
    EXPECT_FALSE(fs::exists(bmp));
    // Found only by running: the run stops there, before AA and -o.
    const Result run = RunScript("AB 5 5\nAH\nAW 0 0 50 50\nAS 40 0 0 40\nAA\n", "--strict -o " + Quote(bmp));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, ScriptLabel() +
                           ":4: AS: the corners are crossed, so it draws nothing: (x1, y1) is the "
                           "lower-left corner and (x2, y2) the upper-right\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(bmp));
    EXPECT_EQ(RunTool("x.pd --quiet --strict").status, 2);
}

}  // namespace
}  // namespace draw
