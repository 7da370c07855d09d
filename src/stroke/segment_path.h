// Which steps drew a segment of a wide stroke, for the tests that compare
// the fast variants with the clipping steps.
#pragma once

namespace peldrin {

enum class SegmentPath { kSkipped, kFast, kClipped };

}  // namespace peldrin
