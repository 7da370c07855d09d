// The numbers the library's header documents, which the dry pass needs to
// foresee what a call will do.
#pragma once

#include <cstdint>

namespace script {

constexpr int32_t kLeastSize = 5;        // AB raises smaller sizes to this
constexpr int32_t kMostWidth = 65532;    // AB lowers wider canvases to this
constexpr int32_t kCreateWindow = 5600000;  // AB fits its scale to this world window
constexpr int32_t kLeastFitScale = 3;
constexpr int32_t kMostScale = 130000;
constexpr int32_t kPaletteColours = 255;  // entries AI can fill, AH's two included

}  // namespace script
