// Conversion of an engine result to a channel value.
#pragma once

#include <cstdint>
#include <limits>

namespace corvane {

// Truncates toward zero and limits to 0..255. The limit is applied before the
// conversion, so values beyond the int range (even infinity) land on the
// nearer end instead of being undefined; NaN gives 0.
inline std::uint8_t TruncateToByte(double x) {
  if (!(x > 0)) return 0;
  if (x >= 255) return 255;
  return static_cast<std::uint8_t>(static_cast<int>(x));
}

// Truncates toward zero like the processor's conversion: NaN and values
// beyond the int range give INT_MIN, where a plain cast is undefined. (A
// surface without slope can make a displacement NaN.)
inline int TruncateToInt(double x) {
  if (x >= -2147483648.0 && x < 2147483648.0) return static_cast<int>(x);
  return std::numeric_limits<int>::min();
}

// a - b with the 32-bit wrap-around of the processor, where int overflow is undefined.
inline int WrappingSubtract(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Limits an integer to 0..255.
inline std::uint8_t ClampToByte(int x) {
  return static_cast<std::uint8_t>(x < 0 ? 0 : (x > 255 ? 255 : x));
}

}  // namespace corvane
