/*
 * Checks mask mode, in which drawing goes to a second pixel layer and reaches the image when the
 * mask is ended. Beginning exchanges the two row tables, saves the pen and clears a rectangle;
 * ending lays the saved pen on the image where the mask is set inside that rectangle, then
 * exchanges the tables back. The first tests call the mask functions directly, and the later ones
 * go through the exports with a table of draw calls. Patterned images and junk-filled masks make
 * stray writes visible.
 */
#include "canvas/mask.h"

#include <cstring>

#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

constexpr uint8_t kJunk = 0xEE;  // mask bytes that BB must clear or leave alone
constexpr uint8_t kRed = 2;      // the PenIndex of the first colour AI appends
constexpr uint32_t kRedColour = 0x000000FF;

// The exports take the canvas's own address, so a test can mix them with internal calls on one
// canvas. Ownership stays with the CanvasPtr, so a handle made here must not be passed to BA.
PeldrinHandle Handle(const CanvasPtr &canvas) {
    return reinterpret_cast<PeldrinHandle>(canvas.get());
}

// Sets the padding bytes of the rows as well, which MaskPaddingIntact relies on.
void FillLayer(const Canvas &canvas, uint8_t *bits, uint8_t value) {
    std::memset(bits, value, LayerBytes(canvas));
}

// An image pattern that every test can tell from drawing (it never holds
// the red pen's index): index 4 on the odd diagonals.
uint8_t Pattern(int x, int y) { return (x + y) % 2 != 0 ? 4 : 0; }
// Writes the visible columns and leaves the row padding alone, so the canaries there survive for
// CanariesIntact.
void PaintPattern(const Canvas &canvas) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            canvas.dib.bits[static_cast<size_t>(y) * canvas.dib.stride + x] = Pattern(x, y);
}

// Reads through dib.bits rather than rowTable, because the row table points at the mask while mask
// mode is on. MaskPixel uses maskBits for the same reason; both layers share one stride.
uint8_t ImagePixel(const Canvas &canvas, int x, int y) {
    return canvas.dib.bits[static_cast<size_t>(y) * canvas.dib.stride + x];
}
uint8_t MaskPixel(const Canvas &canvas, int x, int y) {
    return canvas.maskBits[static_cast<size_t>(y) * canvas.dib.stride + x];
}

// All four borders are inclusive. Rows count upward, so top is the larger row number, and a
// rectangle with its sides the wrong way round contains nothing.
bool Inside(const MaskRect &r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
}

// The pixels of the image that differ from the pattern.
PixelSet ChangedPixels(const Canvas &canvas, uint8_t *value = nullptr) {
    PixelSet out;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (ImagePixel(canvas, x, y) != Pattern(x, y)) {
                out.insert({x, y});
                // Keeps the last differing pixel in scan order as a sample; value is left alone if
                // nothing differs.
                if (value != nullptr) *value = ImagePixel(canvas, x, y);
            }
    return out;
}

// Expects the layer to have been filled with kJunk beforehand. A width of 800 has no padding and
// passes trivially, while a width of 38 has two bytes to check in each row.
bool MaskPaddingIntact(const Canvas &canvas) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = canvas.width; x < canvas.dib.stride; ++x)
            if (canvas.maskBits[static_cast<size_t>(y) * canvas.dib.stride + x] != kJunk)
                return false;
    return true;
}

// 800 x 600 after fitting (0, 0, 8000000, 6000000): scale 10000, origin 0.
CanvasPtr FittedCanvas() {
    CanvasPtr canvas = MakeCanvas(800, 600);
    FitWindow(*canvas, 800, 600, 0, 0, 8000000, 6000000);
    return canvas;
}

// The device rectangle is the one expected after mapping and clamping. It may be inverted, which
// is how a rectangle outside the canvas shows itself.
struct RectCase {
    const char *name;
    int32_t left, top, right, bottom;  // world units
    MaskRect device;
    bool usable;
};

// Left and bottom are only raised to 0; right and top are only lowered to the last column and row.
// A rectangle wholly outside thus ends up inverted: columns 900 to 950 become 900 to 799. A usable
// rectangle needs left < right but just bottom <= top, so a single row passes and a single column
// does not.
const RectCase kRects[] = {
    {"inside", 100000, 200000, 300000, 100000, {10, 20, 30, 10}, true},
    {"one column", 100000, 200000, 100000, 100000, {10, 20, 10, 10}, false},
    {"one row", 100000, 100000, 300000, 100000, {10, 10, 30, 10}, true},
    {"two columns", 100000, 100000, 110000, 100000, {10, 10, 11, 10}, true},
    {"one beyond every side", -10000, 6000000, 8000000, -10000, {0, 599, 799, 0}, true},
    {"beyond every side", -500000, 7000000, 9000000, -100000, {0, 599, 799, 0}, true},
    {"left beyond the right side", 9000000, 200000, 9500000, 100000, {900, 20, 799, 10}, false},
    {"columns the wrong way round", 300000, 200000, 100000, 100000, {30, 20, 10, 10}, false},
    {"rows the wrong way round", 100000, 100000, 300000, 200000, {10, 10, 30, 20}, false},
    {"wholly below", 100000, -100000, 300000, -200000, {10, -10, 30, 0}, false},
    {"wholly left", -300000, 200000, -100000, 100000, {0, 20, -10, 10}, false},
    {"wholly above", 100000, 7000000, 300000, 6500000, {10, 599, 30, 650}, false},
    {"extreme world values", INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, {0, 599, 799, 0}, true},
};

TEST(Mask, BeginMapsClampsAndClearsOnlyAUsableRectangle) {
    for (const RectCase &c : kRects) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = FittedCanvas();
        // Filled before the begin, so a byte reads 0 afterwards only if BeginMask cleared it.
        FillLayer(*canvas, canvas->maskBits, kJunk);
        BeginMask(*canvas, c.left, c.top, c.right, c.bottom);
        const MaskRect &r = canvas->maskRect;
        EXPECT_EQ(r.left, c.device.left);
        EXPECT_EQ(r.top, c.device.top);
        EXPECT_EQ(r.right, c.device.right);
        EXPECT_EQ(r.bottom, c.device.bottom);
        EXPECT_EQ(IsUsable(r), c.usable);
        size_t cleared = 0, wrong = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool clear = MaskPixel(*canvas, x, y) == 0;
                cleared += clear;
                // Wrong in either direction: a byte left uncleared inside a usable rectangle, or
                // one cleared anywhere else. Counting them gives one message in place of up to
                // 480000.
                wrong += clear != (c.usable && Inside(r, x, y));
            }
        EXPECT_EQ(wrong, 0u) << cleared << " pixels cleared";
        EXPECT_TRUE(MaskPaddingIntact(*canvas));
    }
}

TEST(Mask, EndCompositesThePenOverTheUsableRectangleOnly) {
    // As if a shape covering the whole canvas had been drawn in mask mode.
    for (const RectCase &c : kRects) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = FittedCanvas();
        PaintPattern(*canvas);
        SelectPenColour(*canvas, kRedColour);
        BeginMask(*canvas, c.left, c.top, c.right, c.bottom);
        // Must follow BeginMask, which would clear the rectangle again. Every mask byte is now
        // set, so the rectangle alone decides what EndMask lays down.
        FillLayer(*canvas, canvas->maskBits, 1);
        EndMask(*canvas);
        size_t wrong = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool laid = c.usable && Inside(canvas->maskRect, x, y);
                wrong += ImagePixel(*canvas, x, y) != (laid ? kRed : Pattern(x, y));
            }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(PenIndex(*canvas), kRed);
        // The fill above also overwrote the mask's row padding, so this check concerns the image
        // layer.
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(Mask, BeginAndEndExchangeTheLayersAndThePen) {
    CanvasPtr canvas = MakeCanvas(20, 10);
    // The table pointers are noted before the begin. Comparing them afterwards shows that the
    // layers are exchanged by pointer, with no pixels copied.
    const RowTable image = canvas->rowTable, mask = canvas->parkedRowTable;
    canvas->penWord = ReplicatePenIndex(7);
    BeginMask(*canvas, 2, 8, 12, 1);
    EXPECT_TRUE(canvas->maskMode);
    EXPECT_EQ(canvas->rowTable, mask);
    EXPECT_EQ(canvas->parkedRowTable, image);
    EXPECT_EQ(canvas->savedPenWord, ReplicatePenIndex(7));
    EXPECT_EQ(canvas->penWord, kMaskDraw);
    // Inside the rectangle of columns 2 to 12 and rows 1 to 8, so this is the one pixel that the
    // end may lay on the image.
    mask[5][5] = 1;
    mask[5][15] = 1;  // outside the rectangle: kept in the mask, never composited
    EndMask(*canvas);
    EXPECT_FALSE(canvas->maskMode);
    EXPECT_EQ(canvas->rowTable, image);
    EXPECT_EQ(canvas->parkedRowTable, mask);
    EXPECT_EQ(canvas->penWord, ReplicatePenIndex(7));
    EXPECT_TRUE(SamePixels(*canvas, Pixels({{5, 5}})));
    EXPECT_EQ(image[5][5], 7);
    EXPECT_EQ(mask[5][5], 1) << "the mask keeps its contents";
    EXPECT_EQ(mask[5][15], 1);
    EXPECT_EQ(canvas->maskRect.left, 2);
    EXPECT_EQ(canvas->maskRect.top, 8);
}

TEST(Mask, EraserAndPenActOnlyInMaskMode) {
    CanvasPtr canvas = MakeCanvas(20, 10);
    canvas->penWord = ReplicatePenIndex(3);
    // Outside mask mode penWord holds the drawing colour and no saved copy is in force, so acting
    // here would lose the host's pen.
    UseMaskEraser(*canvas);
    EXPECT_EQ(canvas->penWord, ReplicatePenIndex(3));
    UseMaskPen(*canvas);
    EXPECT_EQ(canvas->penWord, ReplicatePenIndex(3));
    BeginMask(*canvas, 0, 9, 19, 0);
    UseMaskEraser(*canvas);
    EXPECT_EQ(canvas->penWord, kMaskErase);
    UseMaskPen(*canvas);
    EXPECT_EQ(canvas->penWord, kMaskDraw);
    // Ending with the eraser selected must still bring back index 3, the pen saved at the begin.
    UseMaskEraser(*canvas);
    EndMask(*canvas);
    EXPECT_EQ(canvas->penWord, ReplicatePenIndex(3));
}

TEST(Mask, BeginAgainKeepsTheLayersAndTheSavedPen) {
    CanvasPtr canvas = MakeCanvas(20, 10);
    const RowTable image = canvas->rowTable, mask = canvas->parkedRowTable;
    canvas->penWord = ReplicatePenIndex(5);
    BeginMask(*canvas, 0, 9, 19, 0);
    // Rows 2 and 6 are set across the full width, so one row lies outside the second rectangle and
    // one runs through it.
    for (int x = 0; x < 20; ++x) mask[2][x] = mask[6][x] = 1;
    UseMaskEraser(*canvas);
    BeginMask(*canvas, 4, 7, 9, 5);  // clears rows 5-7 of columns 4-9 only
    EXPECT_EQ(canvas->rowTable, mask);
    EXPECT_EQ(canvas->parkedRowTable, image);
    // A second begin must not save the current pen word. That is the eraser here, and EndMask
    // would hand it back as the drawing pen. Exchanging the tables again would likewise send
    // drawing back to the image.
    EXPECT_EQ(canvas->savedPenWord, ReplicatePenIndex(5));
    EXPECT_EQ(canvas->penWord, kMaskDraw);
    EXPECT_EQ(mask[6][4], 0);
    EXPECT_EQ(mask[6][3], 1);
    EXPECT_EQ(mask[2][5], 1);
    EndMask(*canvas);
    EXPECT_EQ(canvas->rowTable, image);
    EXPECT_EQ(canvas->penWord, ReplicatePenIndex(5));
    // Row 2 is still set in the mask, but it lies outside rows 5 to 7.
    EXPECT_TRUE(SamePixels(*canvas, {}));  // row 6 was cleared in the new rectangle
    mask[6][4] = 1;
    BeginMask(*canvas, 0, 9, 19, 0);
    EXPECT_EQ(canvas->rowTable, mask) << "a fresh begin after the end still exchanges";
    EndMask(*canvas);
}

TEST(Mask, EndWhileOffDoesNothing) {
    CanvasPtr canvas = MakeCanvas(20, 10);
    // The saved pen, the rectangle and a fully set mask are all prepared, so an end that ran by
    // mistake would change the pen, the tables and the image.
    canvas->penWord = ReplicatePenIndex(6);
    canvas->savedPenWord = ReplicatePenIndex(9);
    canvas->maskRect = MaskRect{0, 9, 19, 0};
    FillLayer(*canvas, canvas->maskBits, 1);
    const RowTable image = canvas->rowTable;
    EndMask(*canvas);
    EXPECT_EQ(canvas->rowTable, image);
    EXPECT_EQ(canvas->penWord, ReplicatePenIndex(6));
    EXPECT_FALSE(canvas->maskMode);
    EXPECT_TRUE(SamePixels(*canvas, {}));
}

// Mask mode as the host sees it, through the exports. Canvas 38 x 30
// (stride 40, so the rows have padding) with the identity mapping.
struct DrawCase {
    const char *name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*draw)(PeldrinHandle);
    // The origin cross picks its own pen, so BD and BE do not steer it.
    bool followsMaskPen = true;
};

// One row per drawing entry point.
const DrawCase kDraws[] = {
    {"AU thin polyline",
     [](PeldrinHandle h) {
         // The vertices are local to the lambda because the call maps them in place. Each run
         // starts again from the same coordinates, which the tests that draw a shape twice depend
         // on.
         Vertex v[] = {{-5, 3}, {20, 26}, {45, 10}, {2, 1}};
         AU(h, v, 4);
     }},
    {"AT closed outline",
     [](PeldrinHandle h) {
         // Three vertices in an array of four: the last slot receives the copy of vertex 0 that
         // closes the outline. The polygon rows below keep a fifth slot for the same purpose.
         Vertex v[4] = {{5, 5}, {33, 8}, {12, 29}};
         AT(h, v, 3);
     }},
    {"AK round-pen stroke",
     [](PeldrinHandle h) {
         Vertex v[] = {{1, 2}, {20, 27}, {36, 12}};
         AK(h, v, 3, 5);
     }},
    {"AP round-pen outline",
     [](PeldrinHandle h) {
         Vertex v[] = {{1, 2}, {20, 27}, {36, 12}};
         AP(h, v, 3, 6);
     }},
    {"AL rectangular-pen stroke",
     [](PeldrinHandle h) {
         Vertex v[] = {{-3, 2}, {20, 27}, {36, 12}, {8, 14}};
         AL(h, v, 4, 5, 3);
     }},
    {"AQ rectangular-pen outline",
     [](PeldrinHandle h) {
         Vertex v[] = {{-3, 2}, {20, 27}, {36, 12}, {8, 14}};
         AQ(h, v, 4, 5, 3);
     }},
    {"AN filled rectangle", [](PeldrinHandle h) { AN(h, -4, 2, 20, 28); }},
    {"AS rectangle outline", [](PeldrinHandle h) { AS(h, 1, 6, 36, 40); }},
    {"AM disk", [](PeldrinHandle h) { AM(h, 30, 12, 21); }},
    {"AR circle", [](PeldrinHandle h) { AR(h, 8, 20, 25); }},
    {"AO polygon",
     [](PeldrinHandle h) {
         Vertex v[5] = {{2, 2}, {36, 6}, {30, 28}, {10, 22}};
         AO(h, v, 4);
     }},
    {"AO self-intersecting polygon",
     [](PeldrinHandle h) {
         // The two diagonals cross, so this row sends the complex fill path into the mask as well.
         Vertex v[5] = {{1, 1}, {37, 29}, {37, 1}, {1, 29}};
         AO(h, v, 4);
     }},
    {"AZ origin cross",
     [](PeldrinHandle h) {
         // The pan puts the cross at (12, 10). It is relative, so a second run on the same canvas
         // would draw at (24, 20); the test that repeats its draws skips this row.
         BG(h, 1, 12);
         BG(h, 2, 10);
         AZ(h);
     },
     false},
};

constexpr int kW = 38, kH = 30;
// Columns 3-34, rows 4-25: the shapes cross it.
constexpr int32_t kLeft = 3, kTop = 25, kRight = 34, kBottom = 4;
// MakeCanvas gives the identity mapping, so the same four numbers serve as the world units passed
// to BB and as the expected device rectangle.
constexpr MaskRect kRect{kLeft, kTop, kRight, kBottom};

// Draws the shape on a fresh canvas with mask mode off, as the reference for what the mask should
// hold.
PixelSet DrawnAlone(const DrawCase &c) {
    CanvasPtr canvas = MakeCanvas(kW, kH);
    c.draw(Handle(canvas));
    return SetPixels(*canvas);
}

PixelSet Within(const PixelSet &shape, const MaskRect &rect) {
    PixelSet out;
    for (const Pixel &p : shape)
        if (Inside(rect, p.first, p.second)) out.insert(p);
    return out;
}

// Counts the value 1 alone, so junk bytes and cleared bytes both read as not set.
PixelSet SetMaskPixels(const Canvas &canvas) {
    PixelSet out;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (MaskPixel(canvas, x, y) == 1) out.insert({x, y});
    return out;
}

TEST(MaskMode, EveryPrimitiveDrawsIntoTheMaskAndReachesTheImageOnlyThroughBC) {
    for (const DrawCase &c : kDraws) {
        SCOPED_TRACE(c.name);
        const PixelSet alone = DrawnAlone(c);
        // An empty reference would let the comparisons below pass without proving anything.
        ASSERT_FALSE(alone.empty());
        CanvasPtr canvas = MakeCanvas(kW, kH);
        const PeldrinHandle h = Handle(canvas);
        PaintPattern(*canvas);
        FillLayer(*canvas, canvas->maskBits, kJunk);
        // The colour has to be chosen before BB, since AI is ignored while mask mode is on.
        AI(h, kRedColour);
        BB(h, kLeft, kTop, kRight, kBottom);
        c.draw(h);
        EXPECT_TRUE(ChangedPixels(*canvas).empty()) << "drawing reached the image";
        // The mask holds 1 wherever the image would have been drawn; the rest
        // of the rectangle is clear, the rest of the layer untouched.
        PixelSet maskSet, maskClear;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t m = MaskPixel(*canvas, x, y);
                if (m == 1) maskSet.insert({x, y});
                // maskClear collects the faulty bytes: those that are not 1 and also differ from
                // the expected background, 0 inside the rectangle and junk outside it.
                if (m != 1 && m != (Inside(kRect, x, y) ? 0 : kJunk)) maskClear.insert({x, y});
            }
        // Compared with the whole shape, not the part within kRect: drawing is not clipped to the
        // mask rectangle. The limit is applied later, by BC.
        EXPECT_TRUE(maskSet == alone) << Picture(kW, kH, alone, &maskSet);
        EXPECT_TRUE(maskClear.empty()) << Picture(kW, kH, maskClear);
        EXPECT_TRUE(MaskPaddingIntact(*canvas));
        BC(h);
        const PixelSet expected = Within(alone, kRect);
        // Preset to the expected index, because ChangedPixels leaves it alone when nothing
        // changed; the set comparison covers that case.
        uint8_t value = kRed;
        const PixelSet changed = ChangedPixels(*canvas, &value);
        EXPECT_TRUE(changed == expected) << Picture(kW, kH, expected, &changed);
        EXPECT_EQ(value, kRed);
        EXPECT_EQ(PenIndex(*canvas), kRed);
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(MaskMode, EveryPrimitiveErasesAfterBDAndDrawsAgainAfterBE) {
    for (const DrawCase &c : kDraws) {
        if (!c.followsMaskPen) continue;
        SCOPED_TRACE(c.name);
        const PixelSet alone = DrawnAlone(c);
        CanvasPtr canvas = MakeCanvas(kW, kH);
        const PeldrinHandle h = Handle(canvas);
        PaintPattern(*canvas);
        AI(h, kRedColour);
        // The rectangle spans the whole canvas, so every pixel of the shape is open to compositing
        // and an incomplete erasure would show in the image.
        BB(h, 0, kH - 1, kW - 1, 0);
        c.draw(h);
        BD(h);
        c.draw(h);
        EXPECT_TRUE(SetMaskPixels(*canvas).empty());
        BC(h);
        EXPECT_TRUE(ChangedPixels(*canvas).empty()) << "erased pixels composited";
        // The second round erases on an empty mask first, then draws. BE must switch back fully,
        // or the second draw would leave the mask empty.
        BB(h, 0, kH - 1, kW - 1, 0);
        BD(h);
        c.draw(h);
        BE(h);
        c.draw(h);
        EXPECT_TRUE(SetMaskPixels(*canvas) == alone);
        BC(h);
        EXPECT_TRUE(ChangedPixels(*canvas) == Within(alone, MaskRect{0, kH - 1, kW - 1, 0}));
    }
}

// The cross switches to pen index 1, which in the mask means "set": it
// marks the mask even after BD, and BC still lays on the saved pen.
TEST(MaskMode, OriginCrossSetsTheMaskEvenAfterBD) {
    CanvasPtr canvas = MakeCanvas(kW, kH);
    const PeldrinHandle h = Handle(canvas);
    // The origin is written straight into the record, so the cross is drawn at (12, 10) without
    // any BG calls.
    canvas->originX = 12;
    canvas->originY = 10;
    PaintPattern(*canvas);
    AI(h, kRedColour);
    // The mapping adds the origin, so columns run from -88 to 112 and rows from -90 to 110 before
    // they are clamped to the canvas.
    BB(h, -100, 100, 100, -100);  // world units: the whole canvas
    BD(h);
    AZ(h);
    PixelSet cross;
    // The arms reach ten pixels to each side of the origin, giving columns 2 to 22 and rows 0 to
    // 20.
    for (int x = 2; x <= 22; ++x) cross.insert({x, 10});
    for (int y = 0; y <= 20; ++y) cross.insert({12, y});
    EXPECT_TRUE(SetMaskPixels(*canvas) == cross);
    BC(h);
    size_t wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            wrong += ImagePixel(*canvas, x, y) != (cross.count({x, y}) ? kRed : Pattern(x, y));
    EXPECT_EQ(wrong, 0u);
}

TEST(MaskMode, ColourCannotChangeAndBIErases) {
    CanvasPtr canvas = MakeCanvas(kW, kH);
    const PeldrinHandle h = Handle(canvas);
    AI(h, kRedColour);
    BB(h, 0, kH - 1, kW - 1, 0);
    AI(h, 0x0000FF00);
    // AJ must answer from the saved pen here, because penWord holds a mask value and no longer
    // names the colour.
    EXPECT_EQ(AJ(h), kRedColour);
    EXPECT_EQ(canvas->paletteUsed, 3) << "nothing appended";
    EXPECT_EQ(canvas->penWord, kMaskDraw);
    Vertex line[] = {{0, 5}, {kW - 1, 5}};
    AU(h, line, 2);
    // In mask mode BI acts like BD: it selects the erase word and leaves the saved pen for BC to
    // restore.
    BI(h);
    EXPECT_EQ(canvas->penWord, kMaskErase);
    Vertex part[] = {{10, 5}, {19, 5}};
    AU(h, part, 2);
    BC(h);
    PixelSet expected;
    // Both ends of the erased line count, so columns 10 to 19 are missing and the other 28 are
    // painted.
    for (int x = 0; x < kW; ++x)
        if (x < 10 || x > 19) expected.insert({x, 5});
    EXPECT_TRUE(SamePixels(*canvas, expected));
    EXPECT_EQ(ImagePixel(*canvas, 0, 5), kRed);
    EXPECT_EQ(PenIndex(*canvas), kRed);
}

TEST(MaskMode, AHClearsTheWholeMaskAndResetsThePaletteButNotTheSavedPen) {
    CanvasPtr canvas = MakeCanvas(kW, kH);
    const PeldrinHandle h = Handle(canvas);
    PaintPattern(*canvas);
    AI(h, kRedColour);
    // Junk goes in before BB, which clears just its own rectangle. The bytes outside it can then
    // reach 0 through AH alone.
    FillLayer(*canvas, canvas->maskBits, kJunk);
    BB(h, kLeft, kTop, kRight, kBottom);
    AH(h);
    for (size_t i = 0; i < LayerBytes(*canvas); ++i)
        ASSERT_EQ(canvas->maskBits[i], 0) << "byte " << i << ", padding included";
    EXPECT_TRUE(ChangedPixels(*canvas).empty()) << "the image keeps its pixels";
    EXPECT_TRUE(CanariesIntact(*canvas));
    EXPECT_EQ(canvas->paletteUsed, 2);
    EXPECT_EQ(PaletteEntry(*canvas, 2), 0u);
    // Index 1 also means draw in the mask, so the line below is recorded without a call to BE.
    EXPECT_EQ(canvas->penWord, kPenWordIndex1);
    EXPECT_EQ(canvas->savedPenWord, ReplicatePenIndex(kRed));
    Vertex line[] = {{0, 7}, {kW - 1, 7}};
    AU(h, line, 2);
    BC(h);
    // The restored pen names the entry that AH emptied.
    EXPECT_EQ(PenIndex(*canvas), kRed);
    // Column 3 is the rectangle's left border and is painted, while column 2 keeps the pattern
    // although the line was drawn across it.
    EXPECT_EQ(ImagePixel(*canvas, kLeft, 7), kRed);
    EXPECT_EQ(ImagePixel(*canvas, kLeft - 1, 7), Pattern(kLeft - 1, 7));
}

TEST(MaskMode, BBUsesTheMappingInForce) {
    // Scale 2 and origin (5, 3): world (0, 40)-(20, 0) is columns 5-15,
    // rows 3-23.
    CanvasPtr canvas = MakeCanvas(kW, kH);
    // Worked through: left 0 / 2 + 5 = 5, top 40 / 2 + 3 = 23, right 20 / 2 + 5 = 15 and bottom 0
    // / 2 + 3 = 3.
    SetScale(*canvas, 2);
    canvas->originX = 5;
    canvas->originY = 3;
    BB(Handle(canvas), 0, 40, 20, 0);
    EXPECT_EQ(canvas->maskRect.left, 5);
    EXPECT_EQ(canvas->maskRect.top, 23);
    EXPECT_EQ(canvas->maskRect.right, 15);
    EXPECT_EQ(canvas->maskRect.bottom, 3);
    BC(Handle(canvas));
}

TEST(MaskExports, AfterReleaseOnlyBDAndBEAct) {
    // A raw handle is used here, so BA at the end has to release it.
    PeldrinHandle h = AB(40, 30);
    auto *canvas = reinterpret_cast<Canvas *>(h);
    // Mask mode is switched on while the rasters still exist, because after AY a begin does
    // nothing and BD would then have no mode to act in.
    BB(h, 0, 100, 100, 0);
    AY(h, 80, 60, 0, 0, 800, 600);
    // BD and BE change the pen word alone and touch no pixels, so they can work without rasters.
    BD(h);
    EXPECT_EQ(canvas->penWord, kMaskErase);
    BE(h);
    EXPECT_EQ(canvas->penWord, kMaskDraw);
    BC(h);
    BB(h, 0, 100, 100, 0);
    // A BC that acted would have switched the mode off, so the flag still being set shows that it
    // returned early.
    EXPECT_TRUE(canvas->maskMode) << "BC and BB do nothing without rasters";
    EXPECT_EQ(canvas->rowTable, nullptr);
    BA(h);
}

TEST(MaskExports, DestroyInMaskModeReleasesBothLayers) {
    // LeakSanitizer catches a row table left behind.
    PeldrinHandle h = AB(40, 30);
    BB(h, 0, 100, 100, 0);
    // The row tables are exchanged at this point, so BA has to release both of them, whichever
    // layer each one names.
    BA(h);
}

TEST(MaskExports, NullHandleDoesNothing) {
    // These calls return nothing, so reaching the end without a fault is the result.
    BB(nullptr, 0, 1, 1, 0);
    BC(nullptr);
    BD(nullptr);
    BE(nullptr);
}

}  // namespace
}  // namespace peldrin::test
