#include "corvane/tessaform/colour_correction.h"

#include <algorithm>
#include <cstdint>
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

// Red, green and blue of each sixth of the hue circle as indices into
// {v, p, q, t}; every sector past the fifth (and a negative hue) takes the last row.
constexpr std::uint8_t kPick[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};

// Four pixels' worth of the conversions, one per lane (SSE2 on every build we ship).
using Lanes = std::int32_t __attribute__((vector_size(16)));
using FloatLanes = float __attribute__((vector_size(16)));

// floor(x / d) for 0 <= x <= 255 * 255 and 0 <= d <= 255, 0 where d is 0
// (as Divide gives). The quotient is below 256 and, unless exact, at least
// 1/d below the next integer, far more than a float division's rounding
// (2^-16 there), so truncating the float quotient gives the exact floor.
// Zero divisors become 1 first, so that no division by zero is raised.
inline Lanes Quotients(Lanes x, Lanes d) {
  const Lanes zero = {};
  const Lanes one = zero + 1;
  const Lanes nonzero = d != zero;
  const FloatLanes q = __builtin_convertvector(x, FloatLanes) / __builtin_convertvector(nonzero ? d : one, FloatLanes);
  return __builtin_convertvector(q, Lanes) & nonzero;
}

// x / 255 for 0 <= x <= 65534.
inline Lanes By255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

// Both conversions choose among values they compute in full rather than
// branch: which channel is largest, or which sixth of the circle a hue lies
// in, changes from pixel to pixel beyond any prediction.
Hsv FastRgbToHsv(int c0, int c1, int c2) {
  const int v = std::max(c0, std::max(c1, c2));
  const int m = std::min(c0, std::min(c1, c2));
  // Greys (black too) have d = 0, and a division by 0 gives 0 here (its
  // reciprocal is 0): saturation and hue come out 0.
  const int d = v - m;
  const int s = Divide(d * 255, v);
  const int a = Divide((v - c0) * 255, d);
  const int b = Divide((v - c1) * 255, d);
  const int c = Divide((v - c2) * 255, d);
  const int fromRed = c - b;
  const int fromGreen = a - c + 512;
  const int fromBlue = b - a + 1024;
  // Red wins a tie with green, green one with blue; masks of all ones or zeros.
  const int redMask = -static_cast<int>(c0 == v);
  const int greenMask = -static_cast<int>(c1 == v) & ~redMask;
  const int blueMask = ~(redMask | greenMask);
  int h = (fromRed & redMask) | (fromGreen & greenMask) | (fromBlue & blueMask);
  h += 1536 & -static_cast<int>(h < 0);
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
  const int values[4] = {v, p, q, t};
  const unsigned sector = static_cast<unsigned>(h >> 8);
  const std::uint8_t* pick = kPick[sector < 5u ? sector : 5u];
  return {values[pick[0]], values[pick[1]], values[pick[2]]};
}

ColourCorrection::ColourCorrection()
    : keys_(new std::uint32_t[1u << kCacheBits]()), values_(new std::uint32_t[1u << kCacheBits]()) {}

ColourCorrection::ColourCorrection(const ColourCorrection& other) : ColourCorrection() { *this = other; }

ColourCorrection& ColourCorrection::operator=(const ColourCorrection& other) {
  if (this == &other) return *this;
  hueShift_ = other.hueShift_;
  std::memcpy(saturationOf_, other.saturationOf_, sizeof saturationOf_);
  std::memcpy(curve_, other.curve_, sizeof curve_);
  std::memcpy(keys_.get(), other.keys_.get(), sizeof(std::uint32_t) << kCacheBits);
  std::memcpy(values_.get(), other.values_.get(), sizeof(std::uint32_t) << kCacheBits);
  return *this;
}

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

// Compute in lanes: FastRgbToHsv, the corrections and FastHsvToRgb step by
// step, with the same selections.
void ColourCorrection::ComputeFour(const std::uint8_t* pixels, int bytesPerPixel, int count,
                                   std::uint32_t* colours) const {
  Lanes c0 = {}, c1 = {}, c2 = {};
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* p = pixels + i * bytesPerPixel;
    c0[i] = p[0];
    c1[i] = p[1];
    c2[i] = p[2];
  }
  const Lanes v = c0 > c1 ? (c0 > c2 ? c0 : c2) : (c1 > c2 ? c1 : c2);
  const Lanes m = c0 < c1 ? (c0 < c2 ? c0 : c2) : (c1 < c2 ? c1 : c2);
  const Lanes d = v - m;
  const Lanes s = Quotients(d * 255, v);
  const Lanes a = Quotients((v - c0) * 255, d);
  const Lanes b = Quotients((v - c1) * 255, d);
  const Lanes c = Quotients((v - c2) * 255, d);
  const Lanes redWins = c0 == v;
  const Lanes greenWins = (c1 == v) & ~redWins;
  Lanes h = redWins ? c - b : (greenWins ? a - c + 512 : b - a + 1024);
  h += (h < 0) & 1536;
  h += hueShift_;
  h = h < 0 ? h + 1536 : (h > 1535 ? h - 1536 : h);

  Lanes s2 = {}, v2 = {};
  for (int i = 0; i < 4; ++i) {
    s2[i] = saturationOf_[s[i]];
    v2[i] = curve_[v[i]];
  }
  const Lanes f = h & 255;
  const Lanes p = By255((255 - s2) * v2);
  const Lanes q = By255((255 - By255(s2 * f)) * v2);
  const Lanes t = By255((255 - By255(s2 * (255 - f))) * v2);
  for (int i = 0; i < count; ++i) {
    const int values[4] = {v2[i], p[i], q[i], t[i]};
    const unsigned sector = static_cast<unsigned>(h[i] >> 8);
    const std::uint8_t* pick = kPick[sector < 5u ? sector : 5u];
    colours[i] = static_cast<std::uint32_t>(values[pick[0]]) | (static_cast<std::uint32_t>(values[pick[1]]) << 8) |
                 (static_cast<std::uint32_t>(values[pick[2]]) << 16);
  }
}

}  // namespace corvane::tessaform
