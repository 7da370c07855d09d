// The half-width of a pen w pixels across, (w + 1) div 2: the radius of the
// round pens and each half-size of the rectangular one. Formed in 64 bits so
// that the widest pen, 2^31 - 1 pixels, gives 2^30 instead of wrapping to a
// negative value.
#pragma once

#include <cstdint>

namespace peldrin {

inline int32_t PenHalfWidth(int32_t w) { return static_cast<int32_t>((int64_t{w} + 1) / 2); }

}  // namespace peldrin
