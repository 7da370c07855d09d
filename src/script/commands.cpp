// The rows of the command table, in the order of the export ordinals.
//
// Each row calls its export through the public header, exactly as any host
// would. Query commands print "NAME: result" on the host's stream.
#include <ostream>
#include <string>

#include "command_table.h"
#include "digest.h"
#include "format.h"
#include "image_format.h"
#include "library_limits.h"

namespace script {

namespace {

// Shorthands for the argument lists in the table: functions where the name differs from row to
// row, constants where one name serves. They leave `optional` false.
constexpr ArgSpec kInt(const char *name) { return {ArgKind::kInt, name}; }
constexpr ArgSpec kColour(const char *name) { return {ArgKind::kColour, name}; }
constexpr ArgSpec kPoints{ArgKind::kVertices, "vertices"};
constexpr ArgSpec kPathArg{ArgKind::kPath, "path"};
constexpr ArgSpec kFactorArg{ArgKind::kFactor, "factor"};
// For trailing arguments. One that the script leaves out still has its Value, holding 0, so a row
// can read it by index without asking whether it was given.
constexpr ArgSpec kOptionalInt(const char *name) { return {ArgKind::kInt, name, true}; }

// Starts a result line with the row's Name(), not the word the script used, so "to-pixels 100" and
// "AD 100" both print "AD: ...". The caller adds the result and the line end; host.out must be
// set.
std::ostream &Report(Host &host, const Call &call) {
    return *host.out << call.row->Name() << ": ";
}

// For AF and AG, which leave their results in the call's own vertex array. Count(0) is the number
// of pairs, so the spare slot behind them is not printed.
void ReportVertices(Host &host, Call &call) {
    Report(host, call) << FormatVertices(call.Vertices(0), call.Count(0)) << '\n';
}

// Writes a BMP whatever extension the path has. BF reports failure as 0, which becomes
// host.failure and a false return, as Invoke requires.
bool SaveBmp(Host &h, Call &c) {
    if (BF(h.canvas, c.Text(0)) != 0) return true;
    h.failure = "BF could not write " + QuotePath(c.Text(0));
    return false;
}

// Leaves the writing to the function in host.saveImage. The text set first is what the user sees
// when no such function is installed; a writer that fails can replace it through the pointer. The
// row has no export name, so Label puts the plain word in front: "save: no program to write
// images".
bool SaveByExtension(Host &h, Call &c) {
    std::string failure = "no program to write images";
    // The test for an installed writer must come first, since calling an empty std::function
    // throws.
    if (h.saveImage && h.saveImage(h.canvas, c.Text(0), ImageFormatOf(c.Text(0)), &failure)) return true;
    h.failure = Label(c) + ": " + failure;
    return false;
}

// Runs in the dry pass, so an extension that names no known format is refused there instead of
// failing when the save is reached.
void CheckImagePath(const Call &c, const Notes &notes) {
    if (ImageFormatOf(c.Text(0)) == ImageFormat::kUnknown)
        notes.Refuse(c, "cannot tell the format of " + QuoteWord(c.Text(0)) +
                            ": name a .bmp or .png file (save-bmp writes a BMP by any name)");
}

// AB takes sizes it cannot make, raising or lowering them without a word.
void CheckCreateSizes(const Call &c, const Notes &notes) {
    const int32_t width = c.Int(0);
    const int32_t height = c.Int(1);
    // Each limit is tested by itself, so a call whose width and height are both too small gets two
    // warnings. They are warnings and not refusals because AB still makes a canvas, with the
    // adjusted size.
    if (width < kLeastSize)
        notes.Warn(c, "width " + std::to_string(width) + " is raised to " + std::to_string(kLeastSize));
    if (width > kMostWidth)
        notes.Warn(c, "width " + std::to_string(width) + " is lowered to " + std::to_string(kMostWidth));
    if (height < kLeastSize)
        notes.Warn(c, "height " + std::to_string(height) + " is raised to " + std::to_string(kLeastSize));
}

// A warning, not a refusal: the library takes the call, it just draws nothing. Count(0) is the
// number of x,y pairs.
void CheckRoundLine(const Call &c, const Notes &notes) {
    if (c.Count(0) == 1) notes.Warn(c, "one vertex leaves no mark");
}

// Where the corners of a world rectangle fall on the screen (rows from
// the top), asked of the library so that its own rounding decides.
struct ScreenCorners {
    // Where the first corner given falls: (x1, y1) of a rectangle, or (left, top) of a mask.
    Vertex lowerLeft;
    // Where the second corner falls: (x2, y2), or (right, bottom). The names describe corners
    // given in the right order; nothing here sorts them.
    Vertex upperRight;
};

// AG overwrites the vertices it is given, so the corners go into a local array and the call's
// arguments stay as the script wrote them. The answer holds for the mapping in force at this
// moment, so ask just before the command that uses the corners.
ScreenCorners MapCorners(Host &h, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Vertex v[2] = {{x1, y1}, {x2, y2}};
    AG(h.canvas, v, 2);
    return {v[0], v[1]};
}

// Done when the command runs, not in the dry pass, because the answer depends on the canvas's
// current mapping. Rows grow downwards, so a proper lower-left corner has the smaller x and the
// larger y: (10, 50) with (40, 20) passes, while the same two swapped give 40 > 10 and warn.
// Corners that share a column or a row pass too.
void WarnIfCrossed(Host &h, const Call &c) {
    const ScreenCorners s = MapCorners(h, c.Int(0), c.Int(1), c.Int(2), c.Int(3));
    if (s.lowerLeft.x > s.upperRight.x || s.lowerLeft.y < s.upperRight.y)
        h.Warn(c, "the corners are crossed, so it draws nothing: (x1, y1) is the lower-left "
                  "corner and (x2, y2) the upper-right");
}

// Compares rows only. A top that maps to row 80 and a bottom that maps to row 30 give 80 > 30 and
// warn; equal rows do not.
void WarnIfEmptyMask(Host &h, const Call &c) {
    const ScreenCorners s = MapCorners(h, c.Int(0), c.Int(1), c.Int(2), c.Int(3));
    // (left, top) maps to the first point, (right, bottom) to the second.
    if (s.lowerLeft.y > s.upperRight.y)
        h.Warn(c, "top lies below bottom, so the mask is empty and BC lays nothing");
}

// The fit takes the larger of the two world-per-pixel quotients, but
// never a scale below the least one: the window then fills less than the
// raster.
void WarnIfBelowLeastScale(Host &h, const Call &c, int32_t rasterWidth, int32_t rasterHeight,
                           int32_t worldWidth, int32_t worldHeight) {
    // This also keeps the divisions below from dividing by zero.
    if (rasterWidth <= 0 || rasterHeight <= 0) return;  // the fit refuses these
    // Whole-number quotients: a window of 1000 x 900 on a raster of 300 x 200 gives 3 and 4, so 4
    // world units a pixel are wanted.
    const int64_t qx = static_cast<int64_t>(worldWidth) / rasterWidth;
    const int64_t qy = static_cast<int64_t>(worldHeight) / rasterHeight;
    const int64_t wanted = qx > qy ? qx : qy;
    // The world length of one pixel is the scale that the fit has just set, so this function must
    // be called after AW or AX, not before. If 4 were wanted and 10 came back, the warning would
    // follow.
    const int32_t scale = AE(h.canvas, 1);
    if (wanted < scale)
        h.Warn(c, "the window asks for " + std::to_string(wanted) + " world units a pixel, below the least scale " +
                      std::to_string(scale) + ", so the picture comes out smaller than the window");
}

// Each row fills CommandRow in member order: three names, need, effect, arguments, summary, invoke
// and, where there is one, a check. The index in c.Int(i) and its siblings is the position in the
// row's own argument list, and the accessors do not check the kind, so changing a list means
// changing its lambda and check as well. Unused argument slots are zero-filled, which is kNone,
// and that ends the list for ArgCount. Find takes the first match from the top, so a name used
// twice would hide the later row.
const CommandRow kRows[] = {
    {"AA", "banner", nullptr, Needs::kNothing, Effect::kQuery, {}, "print the library banner",
     [](Host &h, Call &c) { Report(h, c) << AA() << '\n'; return true; }},
    {"AB", "create", nullptr, Needs::kNoCanvas, Effect::kCreates, {kInt("width"), kInt("height")},
     "create the canvas that the following lines draw on",
     [](Host &h, Call &c) {
         // The handle goes into the host at once, because later commands take their canvas from
         // there. After a failure it is null, the host's mark for no canvas.
         h.canvas = AB(c.Int(0), c.Int(1));
         if (h.canvas != nullptr) return true;
         h.failure = "AB could not create a canvas of " + std::to_string(c.Int(0)) + " x " +
                     std::to_string(c.Int(1)) + " pixels";
         return false;
     },
     CheckCreateSizes},
    {"AC", "dib", nullptr, Needs::kCanvas, Effect::kQuery, {}, "print the DIB descriptor's sizes",
     [](Host &h, Call &c) {
         Report(h, c) << FormatDescriptor(*AC(h.canvas)) << '\n';
         return true;
     }},
    {"AD", "to-pixels", nullptr, Needs::kCanvas, Effect::kQuery, {kInt("length")}, "print a world length in pixels",
     [](Host &h, Call &c) { Report(h, c) << AD(h.canvas, c.Int(0)) << '\n'; return true; }},
    {"AE", "to-world", "length-to-world", Needs::kCanvas, Effect::kQuery, {kInt("pixels")}, "print a pixel length in world units",
     [](Host &h, Call &c) { Report(h, c) << AE(h.canvas, c.Int(0)) << '\n'; return true; }},
    {"AF", "screen-to-world", nullptr, Needs::kCanvas, Effect::kQuery, {kPoints}, "print screen points as world points",
     [](Host &h, Call &c) {
         // AF converts in place: the screen points from the script are replaced by world points,
         // which are then printed. Invoking the same Call again would convert the results once
         // more.
         AF(h.canvas, c.Vertices(0), c.Count(0));
         ReportVertices(h, c);
         return true;
     }},
    {"AG", "world-to-screen", nullptr, Needs::kCanvas, Effect::kQuery, {kPoints}, "print world points as screen points",
     [](Host &h, Call &c) {
         // In place as with AF, in the opposite direction.
         AG(h.canvas, c.Vertices(0), c.Count(0));
         ReportVertices(h, c);
         return true;
     }},
    {"AH", "clear", nullptr, Needs::kRasters, Effect::kClears, {}, "clear the drawing layer, reset palette and pen",
     [](Host &h, Call &) { AH(h.canvas); return true; }},
    {"AI", "colour", "set-colour", Needs::kRasters, Effect::kSetsColour, {kColour("colour")}, "select the pen colour",
     [](Host &h, Call &c) { AI(h.canvas, c.Colour(0)); return true; }},
    {"AJ", "pen-colour", nullptr, Needs::kCanvas, Effect::kQuery, {}, "print the pen colour",
     [](Host &h, Call &c) { Report(h, c) << FormatColour(AJ(h.canvas)) << '\n'; return true; }},
    {"AK", "round-line", nullptr, Needs::kRasters, Effect::kDraws, {kPoints, kInt("pen-width")},
     "polyline drawn with a filled round pen",
     [](Host &h, Call &c) { AK(h.canvas, c.Vertices(0), c.Count(0), c.Int(1)); return true; },
     CheckRoundLine},
    {"AL", "rect-line", nullptr, Needs::kRasters, Effect::kDraws, {kPoints, kInt("pen-width"), kInt("pen-height")},
     "polyline drawn with a filled rectangular pen",
     [](Host &h, Call &c) {
         // All the x,y pairs together are argument 0, so the pen's width and height are arguments
         // 1 and 2 however many vertices the line has.
         AL(h.canvas, c.Vertices(0), c.Count(0), c.Int(1), c.Int(2));
         return true;
     }},
    {"AM", "disk", nullptr, Needs::kRasters, Effect::kDraws, {kInt("x"), kInt("y"), kInt("diameter")},
     "filled disk around world (x, y)",
     [](Host &h, Call &c) { AM(h.canvas, c.Int(0), c.Int(1), c.Int(2)); return true; }},
    {"AN", "fill-rect", nullptr, Needs::kRasters, Effect::kDraws, {kInt("x1"), kInt("y1"), kInt("x2"), kInt("y2")},
     "filled rectangle from lower-left (x1, y1) to upper-right (x2, y2)",
     [](Host &h, Call &c) {
         // The warning does not stop the call: AN still runs, so the script makes the same library
         // calls with or without it.
         WarnIfCrossed(h, c);
         AN(h.canvas, c.Int(0), c.Int(1), c.Int(2), c.Int(3));
         return true;
     }},
    {"AO", "polygon", "fill-polygon", Needs::kRasters, Effect::kDraws, {kPoints}, "filled polygon, self-intersecting ones too",
     [](Host &h, Call &c) { AO(h.canvas, c.Vertices(0), c.Count(0)); return true; }},
    {"AP", "round-outline", nullptr, Needs::kRasters, Effect::kDraws, {kPoints, kInt("pen-width")},
     "outline of the round-pen stroke",
     [](Host &h, Call &c) { AP(h.canvas, c.Vertices(0), c.Count(0), c.Int(1)); return true; }},
    {"AQ", "rect-outline", nullptr, Needs::kRasters, Effect::kDraws, {kPoints, kInt("pen-width"), kInt("pen-height")},
     "outline of the rectangular-pen stroke",
     [](Host &h, Call &c) {
         AQ(h.canvas, c.Vertices(0), c.Count(0), c.Int(1), c.Int(2));
         return true;
     }},
    {"AR", "circle", nullptr, Needs::kRasters, Effect::kDraws, {kInt("x"), kInt("y"), kInt("diameter")},
     "circle outline around world (x, y)",
     [](Host &h, Call &c) { AR(h.canvas, c.Int(0), c.Int(1), c.Int(2)); return true; }},
    {"AS", "rect", nullptr, Needs::kRasters, Effect::kDraws, {kInt("x1"), kInt("y1"), kInt("x2"), kInt("y2")},
     "rectangle outline from lower-left (x1, y1) to upper-right (x2, y2)",
     [](Host &h, Call &c) {
         WarnIfCrossed(h, c);
         AS(h.canvas, c.Int(0), c.Int(1), c.Int(2), c.Int(3));
         return true;
     }},
    {"AT", "closed-line", nullptr, Needs::kRasters, Effect::kDraws, {kPoints}, "closed one-pixel outline",
     [](Host &h, Call &c) { AT(h.canvas, c.Vertices(0), c.Count(0)); return true; }},
    {"AU", "line", nullptr, Needs::kRasters, Effect::kDraws, {kPoints}, "one-pixel polyline",
     [](Host &h, Call &c) { AU(h.canvas, c.Vertices(0), c.Count(0)); return true; }},
    {"AV", "zoom", nullptr, Needs::kCanvas, Effect::kNone, {kFactorArg, kInt("x"), kInt("y")},
     "zoom by the factor about screen pixel (x, y), which moves to the middle",
     [](Host &h, Call &c) { AV(h.canvas, c.Factor(0), c.Int(1), c.Int(2)); return true; }},
    {"AW", "fit", "fit-window", Needs::kCanvas, Effect::kFits,
     {kInt("x0"), kInt("y0"), kInt("world-width"), kInt("world-height")},
     "fit a world window (lower-left corner, extent) to the canvas",
     [](Host &h, Call &c) {
         // The fit comes first, since the check that follows reads back the scale it chose.
         AW(h.canvas, c.Int(0), c.Int(1), c.Int(2), c.Int(3));
         // AW takes no raster size, so the canvas's own is read from its descriptor.
         const DibDescriptor &dib = *AC(h.canvas);
         WarnIfBelowLeastScale(h, c, dib.width, dib.height, c.Int(2), c.Int(3));
         return true;
     }},
    {"AX", "fit-raster", nullptr, Needs::kCanvas, Effect::kFits,
     {kInt("raster-width"), kInt("raster-height"), kInt("x0"), kInt("y0"), kInt("world-width"),
      kInt("world-height")},
     "fit a world window as if the raster had the given size",
     [](Host &h, Call &c) {
         AX(h.canvas, c.Int(0), c.Int(1), c.Int(2), c.Int(3), c.Int(4), c.Int(5));
         // Here the raster size comes from the script, as arguments 0 and 1, and not from the
         // descriptor; the window's extent is arguments 4 and 5.
         WarnIfBelowLeastScale(h, c, c.Int(0), c.Int(1), c.Int(4), c.Int(5));
         return true;
     }},
    {"AY", "release", "release-raster", Needs::kCanvas, Effect::kReleases,
     {kInt("raster-width"), kInt("raster-height"), kInt("x0"), kInt("y0"), kInt("world-width"),
      kInt("world-height")},
     "take a raster size for good and release the rasters",
     [](Host &h, Call &c) {
         // The handle stays in the host because the canvas outlives its rasters: rows that need
         // kCanvas may still follow, those that need kRasters may not.
         AY(h.canvas, c.Int(0), c.Int(1), c.Int(2), c.Int(3), c.Int(4), c.Int(5));
         return true;
     }},
    {"AZ", "origin", nullptr, Needs::kRasters, Effect::kDrawsOrigin, {}, "cross on the world origin, in palette entry 1",
     [](Host &h, Call &) { AZ(h.canvas); return true; }},
    {"BA", "destroy", nullptr, Needs::kCanvas, Effect::kDestroys, {}, "destroy the canvas",
     [](Host &h, Call &) {
         BA(h.canvas);
         // Cleared once BA is done with it, so that the host does not keep a handle to a destroyed
         // canvas.
         h.canvas = nullptr;
         return true;
     }},
    {"BB", "mask", "begin-mask", Needs::kRasters, Effect::kBeginsMask,
     {kInt("left"), kInt("top"), kInt("right"), kInt("bottom")},
     "begin mask mode over a world rectangle; drawing goes to the mask",
     [](Host &h, Call &c) {
         // Asked before mask mode begins, and only a warning: BB runs either way.
         WarnIfEmptyMask(h, c);
         BB(h.canvas, c.Int(0), c.Int(1), c.Int(2), c.Int(3));
         return true;
     }},
    {"BC", "end-mask", nullptr, Needs::kRasters, Effect::kEndsMask, {},
     "end mask mode: lay the pen chosen before BB onto the mask's pixels",
     [](Host &h, Call &) { BC(h.canvas); return true; }},
    {"BD", "mask-erase", nullptr, Needs::kCanvas, Effect::kMaskPen, {}, "in mask mode, make drawing erase the mask",
     [](Host &h, Call &) { BD(h.canvas); return true; }},
    {"BE", "mask-draw", nullptr, Needs::kCanvas, Effect::kMaskPen, {}, "in mask mode, make drawing set the mask",
     [](Host &h, Call &) { BE(h.canvas); return true; }},
    {"BF", "save-bmp", nullptr, Needs::kRasters, Effect::kWritesImage, {kPathArg}, "write the image as a BMP file",
     SaveBmp},
    {"BG", "pan", nullptr, Needs::kCanvas, Effect::kNone, {kInt("axis"), kInt("delta")},
     "pan by delta pixels; axis 1 is x, any other y",
     [](Host &h, Call &c) { BG(h.canvas, c.Int(0), c.Int(1)); return true; }},
    {"BH", "background", "set-background", Needs::kRasters, Effect::kSetsBackground, {kColour("colour")}, "set the background colour",
     [](Host &h, Call &c) { BH(h.canvas, c.Colour(0)); return true; }},
    {"BI", "background-pen", "use-background-pen", Needs::kCanvas, Effect::kSetsPen, {}, "draw with the background colour",
     [](Host &h, Call &) { BI(h.canvas); return true; }},
    {"ZZ", "zoom-centre", nullptr, Needs::kCanvas, Effect::kNone,
     {kFactorArg, kOptionalInt("unused-x"), kOptionalInt("unused-y")},
     "zoom by the factor about the middle of the canvas",
     [](Host &h, Call &c) { ZZ(h.canvas, c.Factor(0), c.Int(1), c.Int(2)); return true; }},

    // The tool's own commands, with no export of their own behind them.
    {nullptr, "save", nullptr, Needs::kRasters, Effect::kWritesImage, {kPathArg},
     "write the image as the extension says: a BMP with BF, or an indexed PNG",
     SaveByExtension, CheckImagePath},
    // Recordings check the canvas with "@c1 digest = HEX" after every BF
    // and before every BA.
    {nullptr, "digest", nullptr, Needs::kRasters, Effect::kQuery, {},
     "print the FNV-1a 64 checksum of the canvas's DIB, as --digest does",
     [](Host &h, Call &c) {
         // This row has no export name, so Report falls back on the alias and the line reads
         // "digest: " and the checksum in hex.
         Report(h, c) << Hex64(DibDigest(*AC(h.canvas))) << '\n';
         return true;
     }},
};

// The count follows from the array, so a new row needs no number changed here.
const CommandTable kLibraryCommands{kRows, sizeof kRows / sizeof kRows[0]};

}  // namespace

// The table lasts as long as the program, so the row and word pointers that Find returns, and that
// a Call keeps, stay valid throughout a run.
const CommandTable &LibraryCommands() { return kLibraryCommands; }

}  // namespace script
