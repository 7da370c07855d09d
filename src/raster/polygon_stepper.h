// The crossings of a general polygon edge, stepped row by row in integers.
//
// On row yL + k the crossing is trunc(k * dx / dy + xL), dx = xU - xL and
// dy = yU - yL > 0, evaluated in doubles (polygon_edge.cpp). Within the
// range below, stepping gives exactly that value.
//
// Why: with P = k * dx, the exact crossing is r = (P + xL * dy) / dy. With
// the ends within +-2^24, |dx| and dy are at most 2^25 and k at most dy, so
// |P| <= 2^50 < 2^53 and the double product is exact; |r| <= 2^24, as r
// lies between xL and xU. The quotient and the sum are each rounded by at
// most 2^-53 of their size, together less than
// 2^-53 * (|P| / dy + |r|) * (1 + 2^-53) <= 2^-53 * (2^50 + 2^49) * 1.01 / dy
// < 1 / dy. If r is a whole number, P / dy = r - xL is one too, below 2^53,
// so both roundings are exact and the doubles give r itself. Otherwise r
// lies at least 1 / dy from every whole number, so the rounded value falls
// in the same open interval between two whole numbers as r and truncates to
// the same value. So the crossing is trunc(r), which the stepper keeps as
// P = q * dy + rem, 0 <= rem < dy (floor division): r = xL + q + rem / dy,
// and trunc(r) is f = xL + q, plus one when rem > 0 and f < 0 (toward zero
// from a negative non-whole number). From row to row P grows by
// dx = qs * dy + rs, so q grows by qs and rem by rs, carrying one into q
// when rem reaches dy. Every value stays below 2^26 in magnitude, so 32-bit
// arithmetic holds it.
#pragma once

#include <cstdint>

#include "peldrin.h"

namespace peldrin {

// The bound is loose by one doubling, kept for its margin: with the ends
// within +-2^25, |dx| and dy reach 2^26, |P| <= 2^52 is still exact, the two
// roundings stay below 2^-53 * (2^26 + 2^25) * 1.01 < 2^-26 <= 1 / dy, and
// the stepped values below 2^27; the slotted fill (polygon_slots.cpp) keeps
// its values within 64 bits there too. So moving it to 2^25 changes no
// pixel, and no test can see that move. At 2^26, |P| passes 2^53 and the
// crossings do differ (the differential test finds such edges).
constexpr int32_t kSteppedReach = 1 << 24;

inline bool WithinStepped(Vertex p) {
    return p.x >= -kSteppedReach && p.x <= kSteppedReach && p.y >= -kSteppedReach && p.y <= kSteppedReach;
}

struct PolygonEdgeStepper {
    int32_t f, rem, qs, rs, dy;

    int32_t Crossing() const { return f + (rem != 0 && f < 0 ? 1 : 0); }
    // The carry without a branch: it comes at rows no predictor knows.
    void Step() {
        rem += rs;
        const int32_t carry = rem >= dy ? 1 : 0;
        rem -= dy & -carry;
        f += qs + carry;
    }
};

// The stepper on row lower.y + k, k >= 1, for an edge whose ends are both
// WithinStepped and lower.y < upper.y.
inline PolygonEdgeStepper StartPolygonEdgeStepper(Vertex lower, Vertex upper, int64_t k) {
    const int32_t dx = upper.x - lower.x;
    const int32_t dy = upper.y - lower.y;
    // Floor division of dx by dy, the remainder in 0 .. dy - 1.
    int32_t qs = dx / dy, rs = dx % dy;
    if (rs < 0) {
        rs += dy;
        --qs;
    }
    PolygonEdgeStepper s{lower.x + qs, rs, qs, rs, dy};
    if (k != 1) {
        // P, at most 2^50 in magnitude, divided once in 64 bits; the rows
        // above the lower end need no division.
        const int64_t p = k * dx;
        int64_t q = p / dy, rem = p % dy;
        if (rem < 0) {
            rem += dy;
            --q;
        }
        s.f = lower.x + static_cast<int32_t>(q);
        s.rem = static_cast<int32_t>(rem);
    }
    return s;
}

}  // namespace peldrin
