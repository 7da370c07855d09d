// Palette and pen colour.
//
// Drawing writes palette indices. Colours arrive as COLORREF (red in the
// low byte) and are stored in RGBQUAD order (blue in the low byte); the two
// differ by an exchange of bytes 0 and 2, with byte 3 cleared. The palette
// fills from the front: 0 is the background, 1 white, then the colours the
// host asked for in the order of their first request, up to entry 254.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

constexpr int32_t kMaxPaletteUsed = 255;

inline uint32_t SwapRedBlue(uint32_t colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
inline uint32_t ReplicatePenIndex(uint32_t index) { return index * 0x01010101u; }

uint32_t PaletteEntry(const Canvas &canvas, int32_t index);
void SelectPenColour(Canvas &canvas, uint32_t colour);
uint32_t PenColour(const Canvas &canvas);
// Clears the current drawing layer, resets the palette to background and
// white, and the pen to index 1.
void ClearCanvas(Canvas &canvas);
void SetBackgroundColour(Canvas &canvas, uint32_t colour);
void UseBackgroundPen(Canvas &canvas);

}  // namespace peldrin
