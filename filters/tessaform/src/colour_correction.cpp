#include "corvane/tessaform/colour_correction.h"

#include <algorithm>
#include <cstring>

namespace corvane::tessaform {

namespace {

// floor(x / d) for 0 <= x < 2^16 and 1 <= d <= 255 as (x * m[d]) >> 32 with
// m[d] = floor(2^32 / d) + 1 (2^32 / d when d is a power of two): the error
// term stays below 2^-16, less than the 1/d that separates x/d from the next
// integer, so the quotient is exact.
struct Reciprocals {
  std::uint64_t m[256] = {};
  constexpr Reciprocals() {
    for (std::uint64_t d = 1; d < 256; ++d) {
      m[d] = (d & (d - 1)) == 0 ? (1ull << 32) / d : (1ull << 32) / d + 1;
    }
  }
};

constexpr Reciprocals kReciprocals;

inline int Divide(int x, int d) {
  return static_cast<int>((static_cast<std::uint64_t>(x) * kReciprocals.m[d]) >> 32);
}

}  // namespace

Hsv FastRgbToHsv(int c0, int c1, int c2) {
  const int v = std::max({c0, c1, c2});
  const int m = std::min({c0, c1, c2});
  if (v == 0 || v == m) return {0, 0, v};
  const int d = v - m;
  const int s = Divide(d * 255, v);
  int h;
  if (c0 == v) {
    h = Divide((v - c2) * 255, d) - Divide((v - c1) * 255, d);
  } else if (c1 == v) {
    h = Divide((v - c0) * 255, d) - Divide((v - c2) * 255, d) + 512;
  } else {
    h = Divide((v - c1) * 255, d) - Divide((v - c0) * 255, d) + 1024;
  }
  if (h < 0) h += 1536;
  return {h, s, v};
}

Rgb FastHsvToRgb(int h, int s, int v) {
  // All terms are non-negative: unsigned division by 255 is a multiply and a shift.
  const unsigned us = static_cast<unsigned>(s);
  const unsigned uv = static_cast<unsigned>(v);
  const unsigned f = static_cast<unsigned>(h) & 255u;
  const int p = static_cast<int>((255u - us) * uv / 255u);
  const int q = static_cast<int>((255u - us * f / 255u) * uv / 255u);
  const int t = static_cast<int>((255u - us * (255u - f) / 255u) * uv / 255u);
  switch (h >> 8) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

ColourCorrection::ColourCorrection()
    : keys_(new std::uint32_t[1u << kCacheBits]()), values_(new std::uint32_t[1u << kCacheBits]()) {}

void ColourCorrection::Configure(int hue, int saturation, int brightness, const std::uint8_t* curve) {
  hueShift_ = (hue - 50) * 1536 / 100;
  for (int sat = 0; sat < 256; ++sat) {
    saturationOf_[sat] = static_cast<std::uint8_t>(std::clamp((170 - brightness) * (saturation * sat / 50) / 120, 0, 255));
  }
  std::memcpy(curve_, curve, sizeof curve_);
  std::memset(keys_.get(), 0, sizeof(std::uint32_t) << kCacheBits);
}

std::uint32_t ColourCorrection::Compute(int red, int green, int blue) const {
  const Hsv hsv = FastRgbToHsv(red, green, blue);
  int h2 = hsv.h + hueShift_;
  if (h2 < 0) {
    h2 += 1536;
  } else if (h2 > 1535) {
    h2 -= 1536;
  }
  const int s2 = saturationOf_[hsv.s];
  const int v2 = curve_[hsv.v];
  const Rgb out = FastHsvToRgb(h2, s2, v2);
  return static_cast<std::uint32_t>(out.r) | (static_cast<std::uint32_t>(out.g) << 8) |
         (static_cast<std::uint32_t>(out.b) << 16);
}

}  // namespace corvane::tessaform
