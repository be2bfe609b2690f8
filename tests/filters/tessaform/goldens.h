// FNV-1a 64 hashes of the texture engine's output on the 97 x 61 test image
// with the factory pattern database. Regenerate with CORVANE_UPDATE_GOLDENS=1
// (the golden test prints this table) only when an output change is intended.
#pragma once

#include <cstdint>

namespace corvane::tessaform::testing {

struct Golden {
  const char* preset;
  std::uint64_t rgb;           // 3 planes
  std::uint64_t rgba;          // 4 planes
  std::uint64_t rgbSelected;   // 3 planes, soft selection mask
  std::uint64_t rgbaSelected;  // 4 planes, soft selection mask
};

// Every factory preset, in resource-name order.
inline constexpr Golden kGoldens[] = {
#include "goldens.inc"
};

// Presets whose pattern is replaced by "Input Image" (identifier 1).
inline constexpr Golden kInputImageGoldens[] = {
#include "goldens_input_image.inc"
};

}  // namespace corvane::tessaform::testing
