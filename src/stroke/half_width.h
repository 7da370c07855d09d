// The half-width of a pen w pixels across, (w + 1) div 2: the radius of the
// round pens and each half-size of the rectangular one. For w >= 0 it is
// formed as w div 2 plus w's last bit, without the sum w + 1, so that the
// widest pen, 2^31 - 1 pixels, gives 2^30 instead of wrapping to a negative
// value; w + 1 cannot wrap below 0.
#pragma once

#include <cstdint>

namespace peldrin {

inline int32_t PenHalfWidth(int32_t w) { return w < 0 ? (w + 1) / 2 : w / 2 + (w & 1); }

}  // namespace peldrin
