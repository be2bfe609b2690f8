// Conversion of an engine result to a channel value.
#pragma once

#include <cstdint>

namespace corvane {

// Truncates toward zero and limits to 0..255. The limit is applied before the
// conversion, so values beyond the int range (even infinity) land on the
// nearer end instead of being undefined; NaN gives 0.
inline std::uint8_t TruncateToByte(double x) {
  if (!(x > 0)) return 0;
  if (x >= 255) return 255;
  return static_cast<std::uint8_t>(static_cast<int>(x));
}

// Limits an integer to 0..255.
inline std::uint8_t ClampToByte(int x) {
  return static_cast<std::uint8_t>(x < 0 ? 0 : (x > 255 ? 255 : x));
}

}  // namespace corvane
