// The pen offset: an integer vector of length close to a half-width r that
// points along a segment direction (dx, dy).
//
// k = r / sqrt(dx^2 + dy^2) and (a, b) = (trunc(dx * k), trunc(dy * k)),
// all in double precision. Each component has one alternative, one step
// further from zero: a + 1 when a > 0, else a - 1 (so a zero component's
// alternative is -1 whatever the direction). Of the candidates
//   (a, b), (a', b), (a, b'), (a', b'),
// taken in this order, the first with the least |x^2 + y^2 - r^2| wins;
// ties go to the earlier candidate. The error is an exact integer.
//
// The rule is not symmetric under reversal: PenOffset(-dx, -dy, r) need not
// be -PenOffset(dx, dy, r) (with r = 1, (1, -150) and (-1, 150) both give
// (-1, 0)), so each caller states which way it forms (dx, dy). For r >= 2
// the result never points against the direction and no component exceeds
// r in magnitude. The side vector of a segment is (oy, -ox).
//
// The direction must not be (0, 0) and r should be at least 1; other
// inputs give some vector without undefined behaviour.
#pragma once

#include <cstdint>

namespace peldrin {

struct PenVector {
    int32_t ox;
    int32_t oy;
};

// dx and dy are 64-bit so that differences of 32-bit coordinates can be
// passed unwrapped.
PenVector PenOffset(int64_t dx, int64_t dy, int32_t r);

// The plain twin: the same rule in 64-bit arithmetic throughout, which the
// plain build takes for every direction and PenOffset for directions beyond
// 32 bits and pens beyond 46000 pixels; for the tests that compare the two.
PenVector PenOffsetPlain(int64_t dx, int64_t dy, int32_t r);

// The largest r whose candidates' errors fit 32 bits: the components are
// at most r + 1 in magnitude (dx * k and dy * k are at most r, rounding
// included), and 2 * 46001^2 < 2^32.
constexpr int32_t kNarrowRadius = 46000;

// PenOffset's 32-bit steps, which it takes for directions within 32 bits
// and 0 <= r <= kNarrowRadius; for callers that know both hold.
PenVector PenOffsetNarrow(int32_t dx, int32_t dy, int32_t r);

}  // namespace peldrin
