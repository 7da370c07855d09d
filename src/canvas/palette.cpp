/*
 * Manages the canvas's palette and the pen word that selects an entry from it. Entries below
 * paletteUsed are taken: SelectPenColour reuses a match among them or appends one, and ClearCanvas
 * restarts the count at 2. Colours are compared and kept in stored order.
 */
#include "canvas/palette.h"

#include <cstring>

#include "canvas/bytes.h"
#include "canvas/fill_bytes.h"

namespace peldrin {

namespace {

void SetPaletteEntry(Canvas &canvas, int32_t index, uint32_t stored) {
    StoreLE32(Palette(canvas) + 4 * index, stored);
}

}  // namespace

uint32_t PaletteEntry(const Canvas &canvas, int32_t index) {
    return LoadLE32(Palette(canvas) + 4 * index);
}

void SelectPenColour(Canvas &canvas, uint32_t colour) {
    // The colour that ending mask mode lays on is fixed when mask mode begins.
    if (canvas.maskMode) return;
    const uint32_t stored = SwapRedBlue(colour);
    // Recorded before the search, so PenColour reports the request even when a full palette makes
    // the pen fall back to index 1.
    canvas.penColour = stored;
    for (int32_t i = 0; i < canvas.paletteUsed; ++i) {
        if (PaletteEntry(canvas, i) == stored) {
            // Index 3 becomes 0x03030303, the same index in all four bytes.
            canvas.penWord = ReplicatePenIndex(static_cast<uint32_t>(i));
            return;
        }
    }
    if (canvas.paletteUsed >= kMaxPaletteUsed) {
        canvas.penWord = kPenWordIndex1;
        return;
    }
    SetPaletteEntry(canvas, canvas.paletteUsed, stored);
    canvas.penWord = ReplicatePenIndex(static_cast<uint32_t>(canvas.paletteUsed));
    ++canvas.paletteUsed;
}

uint32_t PenColour(const Canvas &canvas) { return SwapRedBlue(canvas.penColour); }

void ClearCanvas(Canvas &canvas) {
    ZeroBytes(canvas.rowTable[0], LayerBytes(canvas));
    std::memset(Palette(canvas), 0, kPaletteEntries * 4);
    SetPaletteEntry(canvas, 0, canvas.backgroundColour);
    SetPaletteEntry(canvas, 1, kWhite);
    canvas.penWord = kPenWordIndex1;
    canvas.paletteUsed = 2;
}

void SetBackgroundColour(Canvas &canvas, uint32_t colour) {
    canvas.backgroundColour = SwapRedBlue(colour);
    SetPaletteEntry(canvas, 0, canvas.backgroundColour);
}

// Pixels drawn with index 0 follow later background changes, since SetBackgroundColour rewrites
// that entry.
void UseBackgroundPen(Canvas &canvas) { canvas.penWord = 0; }

}  // namespace peldrin
