// The normal-mode fill of a polygon whose y rises to one top and falls to
// one bottom, walked as its two sides at once.
//
// The edge pass gives every row from the bottom vertex's (excluded) to the
// top vertex's (included) one crossing from each side: an edge crosses the
// rows above its lower end up to its upper end, so the edges of one side,
// taken from the bottom up, cross each of those rows once. The two
// crossings pair, and a pair paints from one column to the other whichever
// came first. So walking both sides row by row, and filling between their
// crossings, paints what the edge pass paints, and leaves no crossing
// waiting.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

// Fills the rows of the polygon as the normal-mode edge pass would. Needs a
// polygon that rises and falls once, whose bottom lies on the canvas (row 0
// or above, so that no edge reaches row 0, where general edges cross
// nothing), and whose vertices are within the stepped range of
// polygon_stepper.h. False, with nothing drawn, when they are not.
bool FillSides(const Canvas &canvas, const Vertex *v, int32_t n);

}  // namespace peldrin
