// The script reader of peldrin-draw: words, argument values, whole lines
// against a command table, and the dry pass over the canvas state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_table.h"
#include "factor_cases.h"
#include "plan.h"
#include "script.h"
#include "tokens.h"
#include "values.h"

namespace script {
namespace {

// --- words ---------------------------------------------------------------

struct SplitCase {
    const char *line;
    // Words as Shown writes them, with the escapes already resolved. The added quotes let a case
    // tell a quoted word from a bare one: BF "my file.bmp" must give one quoted word, not two bare
    // ones.
    std::vector<std::string> words;  // quoted words written as "text"
    const char *error;               // null when the line splits
};

std::vector<std::string> Shown(const std::vector<Token> &tokens) {
    std::vector<std::string> out;
    for (const Token &t : tokens) out.push_back(t.quoted ? '"' + t.text + '"' : t.text);
    return out;
}

// A '#' opens a comment at the start of a line, or at the start of a later word when no hex digit
// follows. So AI #FF0000 keeps its word, AI #red loses it because r is not a hex digit, and 1,2#3
// stays whole because its '#' is inside a word. SplitLine is given no command table, so whether a
// colour is due at that place is settled later, by ParseScript.
TEST(SplitLine, WordsQuotesColoursAndComments) {
    // Inside quotes a backslash escapes a quote or another backslash and otherwise stands for
    // itself, so C:\dir\out.bmp comes through unchanged. The price is that a path ending in a
    // backslash right before the closing quote leaves the text open, as the "ends with" case
    // shows.
    const SplitCase cases[] = {
        {"", {}, nullptr},
        {"  \t ", {}, nullptr},
        {"AB 5 5", {"AB", "5", "5"}, nullptr},
        {"\tAU  1,2\t3,4  \r", {"AU", "1,2", "3,4"}, nullptr},
        {"# a comment", {}, nullptr},
        {"#FF0000 at line start is a comment", {}, nullptr},
        {"AI #FF0000", {"AI", "#FF0000"}, nullptr},
        {"AI #FF0000 # red", {"AI", "#FF0000"}, nullptr},
        {"AI #red", {"AI"}, nullptr},
        {"AU 1,2#3", {"AU", "1,2#3"}, nullptr},
        {"BF \"my file.bmp\"", {"BF", "\"my file.bmp\""}, nullptr},
        {"BF \"a # b\" # c", {"BF", "\"a # b\""}, nullptr},
        {"BF \"say \\\"hi\\\" \\\\ now\"", {"BF", "\"say \"hi\" \\ now\""}, nullptr},
        {"BF \"C:\\dir\\out.bmp\"", {"BF", "\"C:\\dir\\out.bmp\""}, nullptr},
        {"BF \"\"", {"BF", "\"\""}, nullptr},
        {"BF \"open", {}, "quoted text is not closed"},
        {"BF \"ends with \\\"", {}, "quoted text is not closed"},
        {"BF \"a\"b", {}, "text follows a closing quote without a blank"},
    };
    for (const SplitCase &c : cases) {
        std::vector<Token> tokens;
        std::string error;
        const bool ok = SplitLine(c.line, &tokens, &error);
        if (c.error == nullptr) {
            EXPECT_TRUE(ok) << c.line << ": " << error;
            EXPECT_EQ(Shown(tokens), c.words) << c.line;
        } else {
            // Tokens left behind by a refused line are not compared, so the empty word lists in
            // the error cases state no expectation.
            EXPECT_FALSE(ok) << c.line;
            EXPECT_EQ(error, c.error) << c.line;
        }
    }
}

// --- values --------------------------------------------------------------

struct IntCase {
    const char *word;
    // Compared for accepted words; a refused word is checked against the starting value in the
    // loop instead.
    int32_t value;
    const char *why;  // null when accepted
};

// Hex without a sign is taken as a 32-bit pattern, so 0xFFFFFFFF reads as -1, while the decimal
// 2147483648 is already out of range. With a minus sign the hex digits are a magnitude:
// -0x80000000 just fits as INT32_MIN and -0x80000001 does not. Blanks are not skipped, so " 1" is
// refused.
TEST(ParseInt, DecimalAndHexWithin32Bits) {
    const char *nan = "is not a number";
    const char *range = "is out of range (32 bits)";
    const IntCase cases[] = {
        {"0", 0, nullptr},
        {"-0", 0, nullptr},
        {"+17", 17, nullptr},
        {"2147483647", INT32_MAX, nullptr},
        {"-2147483648", INT32_MIN, nullptr},
        {"2147483648", 0, range},
        {"-2147483649", 0, range},
        {"99999999999999999999999", 0, range},
        // 2^64 + 5 and 2^76 + 5: without the saturation they wrap to 5.
        {"18446744073709551621", 0, range},
        {"-18446744073709551621", 0, range},
        {"0x10000000000000000005", 0, range},
        {"0x10", 16, nullptr},
        {"0XfF", 255, nullptr},
        {"0x7FFFFFFF", INT32_MAX, nullptr},
        {"0xFFFFFFFF", -1, nullptr},
        {"0x80000000", INT32_MIN, nullptr},
        {"-0x80000000", INT32_MIN, nullptr},
        {"-0x10", -16, nullptr},
        {"0x100000000", 0, range},
        {"-0x80000001", 0, range},
        {"", 0, nan},
        {"-", 0, nan},
        {"0x", 0, nan},
        {"12a", 0, nan},
        {"1.5", 0, nan},
        {"0x1G", 0, nan},
        {" 1", 0, nan},
    };
    for (const IntCase &c : cases) {
        // None of the cases expects 12345, so an accepted word whose value was not stored shows
        // up, and so does a refused word that stored one.
        int32_t value = 12345;
        const char *why = ParseInt(c.word, &value);
        if (c.why == nullptr) {
            EXPECT_EQ(why, nullptr) << c.word;
            EXPECT_EQ(value, c.value) << c.word;
        } else {
            EXPECT_STREQ(why, c.why) << c.word;
            EXPECT_EQ(value, 12345) << c.word << ": a refused word leaves the value alone";
        }
    }
}

// The two forms put red at opposite ends. #123456 has red 0x12, green 0x34 and blue 0x56 and
// becomes 0x00563412, while a plain number is taken as a COLORREF unchanged, so 255 is full red.
// Numbers here are unsigned: 4294967295 is accepted and -1 is out of range, the reverse of
// ParseInt. A word that opens with '#' is told about that form alone; another, such as red, is
// told about both.
TEST(ParseColour, HashFormSwapsToColorref) {
    const struct {
        const char *word;
        uint32_t value;
        const char *why;
    } cases[] = {
        {"#FF0000", 0x000000FFu, nullptr},  // red in the COLORREF's low byte
        {"#00ff00", 0x0000FF00u, nullptr},
        {"#0000FF", 0x00FF0000u, nullptr},
        {"#123456", 0x00563412u, nullptr},
        {"0x000000FF", 0x000000FFu, nullptr},
        {"255", 255u, nullptr},
        {"0xFFFFFFFF", 0xFFFFFFFFu, nullptr},
        {"4294967295", 0xFFFFFFFFu, nullptr},
        {"4294967296", 0, "is out of range (32 bits)"},
        {"-1", 0, "is out of range (32 bits)"},
        {"#12345", 0, "is not #RRGGBB"},
        {"#1234567", 0, "is not #RRGGBB"},
        {"#12345G", 0, "is not #RRGGBB"},
        {"red", 0, "is not #RRGGBB or a number"},
    };
    for (const auto &c : cases) {
        // No accepted case expects 0, so a colour that was accepted but not stored fails the
        // comparison below.
        uint32_t value = 0;
        const char *why = ParseColour(c.word, &value);
        if (c.why == nullptr) {
            EXPECT_EQ(why, nullptr) << c.word;
            EXPECT_EQ(value, c.value) << c.word;
        } else {
            EXPECT_STREQ(why, c.why) << c.word;
        }
    }
}

// Both halves take the integer forms of ParseInt, sign and hex included, so -10,0x20 is (-10, 32).
// A half that is too large keeps its range message; the other faults, such as an empty half or a
// third number, all read "is not x,y".
TEST(ParseVertex, PairsOfIntegers) {
    const struct {
        const char *word;
        Vertex value;
        const char *why;
    } cases[] = {
        {"1,2", {1, 2}, nullptr},
        {"-10,0x20", {-10, 32}, nullptr},
        {"-2147483648,2147483647", {INT32_MIN, INT32_MAX}, nullptr},
        {"1,2147483648", {0, 0}, "is out of range (32 bits)"},
        {"1,", {0, 0}, "is not x,y"},
        {",1", {0, 0}, "is not x,y"},
        {"1,2,3", {0, 0}, "is not x,y"},
        {"1;2", {0, 0}, "is not x,y"},
        {"a,b", {0, 0}, "is not x,y"},
    };
    for (const auto &c : cases) {
        // (7, 7) matches no accepted case, so a coordinate left unwritten is noticed.
        Vertex value{7, 7};
        const char *why = ParseVertex(c.word, &value);
        if (c.why == nullptr) {
            EXPECT_EQ(why, nullptr) << c.word;
            EXPECT_EQ(value.x, c.value.x) << c.word;
            EXPECT_EQ(value.y, c.value.y) << c.word;
        } else {
            EXPECT_STREQ(why, c.why) << c.word;
        }
    }
}

// Words that strtod would take, such as inf, nan and 0x1p3, are refused here, as is a decimal
// comma. 1e999 must be refused rather than become infinity. The accepted values are exact in
// binary, so comparing doubles with == is sound.
TEST(ParseFactor, PlainDecimalsOnly) {
    const struct {
        const char *word;
        double value;
        bool ok;
    } cases[] = {
        {"2", 2.0, true},      {"0.5", 0.5, true},  {".25", 0.25, true}, {"3.", 3.0, true},
        {"-1.5", -1.5, true},  {"+1", 1.0, true},   {"1e3", 1000.0, true}, {"2.5E-1", 0.25, true},
        {"0", 0.0, true},      {"", 0, false},      {".", 0, false},     {"1e", 0, false},
        {"1.2.3", 0, false},   {"inf", 0, false},   {"nan", 0, false},   {"0x1p3", 0, false},
        {"1,5", 0, false},     {"1e999", 0, false},
    };
    for (const auto &c : cases) {
        double value = -99.0;
        const char *why = ParseFactor(c.word, &value);
        // Just acceptance is compared here; the wording for a malformed and for an oversized
        // factor is pinned by the 1/2 and 1e400 lines in BadLinesNameTheLineAndTheFault.
        EXPECT_EQ(why == nullptr, c.ok) << c.word;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.word;
        }
    }
}

// The exact double of every hard text, or its refusal; each Windows build
// checks the same table (win_factor_bits).
TEST(ParseFactor, HardTextsReadAsTheNearestDouble) {
    // EXPECT keeps the loop going after a mismatch, so one run lists the hard texts that fail
    // instead of stopping at the first.
    for (const factor_cases::Case &c : factor_cases::Cases()) EXPECT_EQ(factor_cases::Mismatch(c), "");
}

// --- lines against a table -----------------------------------------------

bool Nothing(Host &, Call &) { return true; }

// A table with every argument kind and every rule, so the reader and the
// dry pass are tested whichever exports the library has yet.
const CommandRow kTestRows[] = {
    {"AA", "banner", nullptr, Needs::kNothing, Effect::kQuery, {}, "", Nothing},
    {"AB", "create", nullptr, Needs::kNoCanvas, Effect::kCreates, {{ArgKind::kInt, "width"}, {ArgKind::kInt, "height"}}, "", Nothing},
    {"AD", "to-pixels", nullptr, Needs::kCanvas, Effect::kQuery, {{ArgKind::kInt, "length"}}, "", Nothing},
    {"AH", "clear", nullptr, Needs::kRasters, Effect::kClears, {}, "", Nothing},
    {"AI", "colour", "set-colour", Needs::kRasters, Effect::kSetsColour, {{ArgKind::kColour, "colour"}}, "", Nothing},
    {"AK", "round-line", nullptr, Needs::kRasters, Effect::kDraws, {{ArgKind::kVertices, "vertices"}, {ArgKind::kInt, "width"}}, "", Nothing},
    {"AU", "line", nullptr, Needs::kRasters, Effect::kDraws, {{ArgKind::kVertices, "vertices"}}, "", Nothing},
    {"AV", "zoom", nullptr, Needs::kCanvas, Effect::kNone, {{ArgKind::kFactor, "factor"}, {ArgKind::kInt, "x"}, {ArgKind::kInt, "y"}}, "", Nothing},
    {"AY", "release", nullptr, Needs::kCanvas, Effect::kReleases, {{ArgKind::kInt, "w"}}, "", Nothing},
    {"BA", "destroy", nullptr, Needs::kCanvas, Effect::kDestroys, {}, "", Nothing},
    {"BB", "mask", nullptr, Needs::kRasters, Effect::kBeginsMask, {}, "", Nothing},
    {"BC", "end-mask", nullptr, Needs::kRasters, Effect::kEndsMask, {}, "", Nothing},
    {"BE", "mask-draw", nullptr, Needs::kCanvas, Effect::kMaskPen, {}, "", Nothing},
    {"BF", "save-bmp", nullptr, Needs::kRasters, Effect::kWritesImage, {{ArgKind::kPath, "path"}}, "", Nothing},
    // A command of the tool's own, with no export behind it.
    {nullptr, "save", nullptr, Needs::kRasters, Effect::kWritesImage, {{ArgKind::kPath, "path"}}, "", Nothing},
};
// The row count comes from the array itself, so adding a row needs no second edit. This works
// while kTestRows is an array; sizeof on a pointer would give a wrong count.
const CommandTable kTestTable{kTestRows, sizeof kTestRows / sizeof kTestRows[0]};

struct Parsed {
    std::vector<Call> calls;
    std::vector<Diagnostic> errors;
};

// Takes a std::string so that a text may hold NUL bytes, which the UTF-16 case relies on. Faults
// in the text come back in errors, so a test has to look there before it indexes calls.
Parsed Parse(const std::string &text) {
    Parsed p;
    ParseScript(text, kTestTable, &p.calls, &p.errors);
    return p;
}

TEST(ParseScript, ArgumentsInTableOrderByNameOrAlias) {
    Parsed p = Parse(
        "# header comment\n"
        "\n"
        "create 320 0xF0\r\n"
        "AI #102030\n"
        "round-line 1,2 -3,4 5,6 7\n"
        "zoom 0.5 -1 2   # trailing comment\n"
        "BF \"a file.bmp\"\n"
        "save plain.bmp\n");
    // GoogleTest evaluates the streamed text when the assertion fails, so errors[0] is not touched
    // while the list is empty. The later checks that print errors[0] depend on this too.
    ASSERT_TRUE(p.errors.empty()) << p.errors[0].line << ": " << p.errors[0].message;
    ASSERT_EQ(p.calls.size(), 6u);
    EXPECT_STREQ(p.calls[0].row->name, "AB");
    EXPECT_EQ(p.calls[0].line, 3);
    EXPECT_EQ(p.calls[0].Int(0), 320);
    // 0xF0 is the last word of a line ending in \r\n; a carriage return left on it would make it
    // an invalid number.
    EXPECT_EQ(p.calls[0].Int(1), 240);
    EXPECT_EQ(p.calls[1].Colour(0), 0x00302010u);

    Call &stroke = p.calls[2];
    EXPECT_STREQ(stroke.row->name, "AK");
    // A vertex list takes words until one has no comma: 1,2 then -3,4 then 5,6 are vertices, and 7
    // ends the list and becomes the width. The whole list counts as one argument, so the width is
    // argument 1, not 3.
    ASSERT_EQ(stroke.Count(0), 3);
    // The spare slot behind the last vertex is there for AT and AO.
    ASSERT_EQ(stroke.args[0].vertices.size(), 4u);
    EXPECT_EQ(stroke.Vertices(0)[1].x, -3);
    EXPECT_EQ(stroke.Vertices(0)[2].y, 6);
    EXPECT_EQ(stroke.Int(1), 7);

    EXPECT_EQ(p.calls[3].Factor(0), 0.5);
    EXPECT_EQ(p.calls[3].Int(1), -1);
    EXPECT_EQ(p.calls[3].Int(2), 2);
    EXPECT_STREQ(p.calls[4].Text(0), "a file.bmp");
    EXPECT_STREQ(p.calls[5].Text(0), "plain.bmp");
    EXPECT_EQ(p.calls[5].line, 8);
}

// Once the command is known, its name opens the message; an unknown command or a quoting fault has
// no such prefix. Command names are case-sensitive and must be bare, so "AB" in quotes is unknown.
// In a vertex list a malformed word with a comma, like 3,4,5, is reported as a bad vertex, while a
// word without one ends the list and may become an extra argument.
TEST(ParseScript, BadLinesNameTheLineAndTheFault) {
    const struct {
        const char *line;
        const char *message;
    } cases[] = {
        {"ZQ 1", "unknown command 'ZQ'"},
        {"ab 5 5", "unknown command 'ab'"},
        {"\"AB\" 5 5", "unknown command 'AB'"},
        {"AB 5", "AB: missing height (usage: AB width height)"},
        {"AB", "AB: missing width (usage: AB width height)"},
        {"AB 5 5 5", "AB: extra argument '5' (usage: AB width height)"},
        {"AH now", "AH: extra argument 'now' (usage: AH)"},
        {"AB 5 2147483648", "AB: height '2147483648' is out of range (32 bits)"},
        {"AB five 5", "AB: width 'five' is not a number"},
        {"AB \"5\" 5", "AB: width '5' is quoted; only a path may be"},
        {"AI #12345", "AI: colour '#12345' is not #RRGGBB"},
        {"AI", "AI: missing colour (usage: AI colour)"},
        {"AU", "AU: missing x,y vertices (usage: AU x,y...)"},
        {"AU 1,2 3,x", "AU: vertex '3,x' is not x,y"},
        {"AU 1,2 3,4 5", "AU: extra argument '5' (usage: AU x,y...)"},
        {"AK 7", "AK: vertices '7' are not x,y pairs; give at least one vertex"},
        {"AK 1,2", "AK: missing width (usage: AK x,y... width)"},
        {"AK 1,2 3,4,5 6", "AK: vertex '3,4,5' is not x,y"},
        {"AV 1/2 0 0", "AV: factor '1/2' is not a decimal number"},
        {"AV 1e400 0 0", "AV: factor '1e400' is out of range"},
        {"BF", "BF: missing path (usage: BF path)"},
        {"BF \"\"", "BF: path '' is empty"},
        {"BF a b", "BF: extra argument 'b' (usage: BF path)"},
        {"BF \"unclosed", "quoted text is not closed"},
    };
    for (const auto &c : cases) {
        const Parsed p = Parse(std::string("AB 5 5\n\n") + c.line + "\nAH\n");
        ASSERT_EQ(p.errors.size(), 1u) << c.line;
        EXPECT_EQ(p.errors[0].line, 3) << c.line;
        EXPECT_EQ(p.errors[0].message, c.message) << c.line;
        EXPECT_EQ(p.calls.size(), 2u) << c.line << ": the good lines are still read";
    }
}

TEST(ParseScript, APathIsNeverAColour) {
    // '#' and a hex digit make a colour only where a colour is due; a path
    // that opens with '#' is a comment there, as '#zzz' always was.
    const std::string hint =
        ": missing path; a word that opens with '#' starts a comment (quote a path that does) "
        "(usage: ";
    // The letter a is a hex digit and z is not, so these words part ways in SplitLine's '#' rule,
    // yet both must end in the same message. The save row has no export name, so its message must
    // use the command word instead.
    for (const char *line : {"BF #abc1.bmp", "BF #zzz.bmp", "save #abc1.png"}) {
        const Parsed p = Parse(std::string("AB 5 5\n") + line);
        ASSERT_EQ(p.errors.size(), 1u) << line;
        const std::string word = std::string(line).substr(0, std::string(line).find(' '));
        EXPECT_EQ(p.errors[0].message, word + hint + word + " path)") << line;
    }
    // Quotes keep a leading '#' in a path. In the AI line the colour is already filled when #def
    // comes, so #def is a comment and not an extra argument, although it opens with a hex digit.
    Parsed p = Parse("save \"#abc1.png\"\nAI #abc123 #def\nAU 1,2 #ab 3,4");
    ASSERT_TRUE(p.errors.empty()) << p.errors[0].message;
    EXPECT_STREQ(p.calls[0].Text(0), "#abc1.png");
    // Red 0xAB goes to the low byte, then green 0xC1, then blue 0x23.
    EXPECT_EQ(p.calls[1].Colour(0), 0x0023C1ABu);
    EXPECT_EQ(p.calls[2].Count(0), 1) << "a '#' word ends the vertices and the line";
}

// A long word is cut to its first 40 bytes, followed by its full length, so a 100000-byte word
// cannot flood the message. Control bytes and bytes beyond ASCII are written as \xHH, which keeps
// terminal escapes and broken encodings from reaching the output raw. The literals are split after
// some escapes because a C++ hex escape swallows the hex digits behind it: \x01 followed directly
// by AB would be one escape.
TEST(ParseScript, MessagesQuoteWordsShortAndEscaped) {
    const std::string huge(100000, 'x');
    const std::string shown = "'" + std::string(40, 'x') + "...' (100000 bytes)";
    const struct {
        // A std::string rather than a char pointer, because the UTF-16 line holds NUL bytes and
        // would otherwise end at the first of them.
        std::string line;
        std::string message;
    } cases[] = {
        {"AB " + huge + " 5", "AB: width " + shown + " is not a number"},
        {huge, "unknown command " + shown},
        {"AU 1,2 " + huge, "AU: extra argument " + shown + " (usage: AU x,y...)"},
        {"\x01" "AB\x7F 5 5", "unknown command '\\x01AB\\x7F'"},
        {"AB \x1B[2J 5", "AB: width '\\x1B[2J' is not a number"},
        // UTF-16 text, with its byte-order mark.
        {std::string("\xFF\xFE" "A\0B\0 \0", 7), "unknown command '\\xFF\\xFEA\\x00B\\x00'"},
        {"AB \xC3\xA9 5", "AB: width '\\xC3\\xA9' is not a number"},
    };
    for (const auto &c : cases) {
        const Parsed p = Parse(c.line);
        ASSERT_EQ(p.errors.size(), 1u) << c.message;
        EXPECT_EQ(p.errors[0].message, c.message);
    }
    // A UTF-8 byte-order mark opens the text only: it is skipped there.
    Parsed bom = Parse("\xEF\xBB\xBF" "AB 5 5\nAH\n");
    EXPECT_TRUE(bom.errors.empty()) << bom.errors[0].message;
    EXPECT_EQ(bom.calls.size(), 2u);
    EXPECT_EQ(Parse("AB 5 5\n\xEF\xBB\xBF" "AH\n").errors.size(), 1u);
}

TEST(ParseScript, EveryBadLineIsReported) {
    const Parsed p = Parse("AB 5\nAH\nXX\nAH 1\n");
    ASSERT_EQ(p.errors.size(), 3u);
    EXPECT_EQ(p.errors[0].line, 1);
    EXPECT_EQ(p.errors[1].line, 3);
    EXPECT_EQ(p.errors[2].line, 4);
}

// --- the dry pass ----------------------------------------------------------

struct Checked {
    Plan plan;
    std::vector<Diagnostic> errors;
    std::vector<Diagnostic> warnings;
    size_t calls = 0;
};

// Runs both stages on one text: ParseScript, then the dry pass over its calls. wantsImage asks for
// an image to be written besides those the script saves itself. The parsed calls end with this
// function, so tests work from the diagnostics and from outputAt, which is an index.
Checked Check(const std::string &text, bool wantsImage = false) {
    Parsed p = Parse(text);
    // The scripts here must parse; a dropped line would leave the dry pass judging a different
    // script, so the text is printed to explain the failures that follow.
    EXPECT_TRUE(p.errors.empty()) << text;
    Checked c;
    c.calls = p.calls.size();
    c.plan = CheckScript(p.calls, wantsImage, &c.errors, &c.warnings);
    return c;
}

TEST(CheckScript, RefusesCallsTheCanvasStateDoesNotAllow) {
    const struct {
        const char *script;
        int line;
        const char *message;
    } cases[] = {
        {"AU 1,2", 1, "AU before AB: there is no canvas yet"},
        {"AD 5", 1, "AD before AB: there is no canvas yet"},
        {"BA", 1, "BA before AB: there is no canvas yet"},
        {"AB 5 5\nBA\nAH", 3, "AH after BA on line 2: the canvas is gone"},
        {"AB 5 5\nBA\nBA", 3, "BA after BA on line 2: the canvas is gone"},
        {"AB 5 5\nAY 5\nAU 1,2", 3, "AU after AY on line 2: the canvas has no rasters"},
        {"AB 5 5\nAY 5\nBF x.bmp", 3, "BF after AY on line 2: the canvas has no rasters"},
        {"AB 5 5\nAY 5\nBB", 3, "BB after AY on line 2: the canvas has no rasters"},
        {"AB 5 5\nAB 6 6", 2, "AB while the canvas of line 1 is live; end it with BA first"},
    };
    for (const auto &c : cases) {
        const Checked r = Check(c.script);
        // One mistake must give one error, with no second complaint about the same call.
        ASSERT_EQ(r.errors.size(), 1u) << c.script;
        EXPECT_EQ(r.errors[0].line, c.line) << c.script;
        EXPECT_EQ(r.errors[0].message, c.message) << c.script;
    }
}

TEST(CheckScript, AllowsWhatTheLibraryAllows) {
    const char *scripts[] = {
        "AA\nAB 5 5\nAA",
        "AB 5 5\nBA\nAB 5 5\nAH\nBA",
        "AB 5 5\nAY 5\nAD 3\nBE\nAY 6\nBA",  // mapping calls and a second AY after AY
        "AB 5 5\nBB\nAU 1,2\nBC\nBB\nBC",
        "AB 5 5\nBB\nBA",                    // BA is allowed in mask mode
        "AB 5 5\nBB\nAY 5\nBA",
        // The library takes these, doing what its header says; the tool
        // warns but must replay them as a host would make them.
        "AB 5 5\nBC",
        "AB 5 5\nBB\nAU 1,2\nBB\nBC",
    };
    for (const char *script : scripts) {
        // Warnings are not checked here; the last two scripts are there because they may warn but
        // must not be refused.
        const Checked r = Check(script);
        EXPECT_TRUE(r.errors.empty()) << script << "\n" << r.errors[0].message;
    }
}

TEST(CheckScript, ReportsEveryRefusal) {
    const Checked r = Check("AU 1,2\nAB 5 5\nAY 5\nAU 1,2\nBA\nAH");
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_EQ(r.errors[0].line, 1);
    EXPECT_EQ(r.errors[1].line, 4);
    EXPECT_EQ(r.errors[2].line, 6);
}

// outputAt is the index of the call before which the image is written, counted from 0; the number
// of calls means after the last one. In the final script the first BA, at 2, is passed over
// because another canvas follows, and the image is due before the second BA, at 5, while its
// pixels still exist.
TEST(CheckScript, OutputComesWhenTheScriptIsDoneWithTheLastCanvas) {
    EXPECT_EQ(Check("AB 5 5\nAH\nAU 1,2", true).plan.outputAt, 3u);  // at the end
    EXPECT_EQ(Check("AB 5 5\nAH\nBA", true).plan.outputAt, 2u);       // before its BA
    EXPECT_EQ(Check("AB 5 5\nAH\nBA\nAB 6 6\nAH", true).plan.outputAt, 5u);
    EXPECT_EQ(Check("AB 5 5\nAH\nBA\nAB 6 6\nAH\nBA\nAA", true).plan.outputAt, 5u);
}

TEST(CheckScript, AnImageToWriteMustExist) {
    Checked r = Check("AA", true);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].line, 0);
    EXPECT_EQ(r.errors[0].message, "there is no canvas to write: the script never calls AB");

    // BA would normally place the output just before itself, but AY has already released the
    // rasters, so there is nothing left to write at that point.
    r = Check("AB 5 5\nAH\nAY 5\nBA", true);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].message,
              "there is no image to write: the last canvas released its rasters with AY on line 3");

    EXPECT_TRUE(Check("AB 5 5\nAY 5", false).errors.empty()) << "no output asked for";
}

TEST(CheckScript, WarnsWhenAnUnclearedImageIsWritten) {
    Checked r = Check("AB 5 5\nBF a.bmp\nAH\nBF b.bmp", true);
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 2);

    // AH in mask mode clears the mask, not the image.
    r = Check("AB 5 5\nBB\nAH\nBC", true);
    ASSERT_EQ(r.warnings.size(), 1u);
    // The uncleared image is the requested one, written after the script, so there is no script
    // line to name.
    EXPECT_EQ(r.warnings[0].line, 0);

    // Entering and leaving mask mode does not undo an earlier AH, so both the BF and the requested
    // image pass without a warning.
    EXPECT_TRUE(Check("AB 5 5\nAH\nBB\nBC\nBF c.bmp", true).warnings.empty());
}

}  // namespace
}  // namespace script
