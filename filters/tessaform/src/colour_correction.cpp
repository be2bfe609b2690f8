#include "corvane/tessaform/colour_correction.h"

#include <algorithm>
#include <cstring>

namespace corvane::tessaform {

ColourCorrection::ColourCorrection()
    : keys_(new std::uint32_t[1u << kCacheBits]()), values_(new std::uint32_t[1u << kCacheBits]()) {}

void ColourCorrection::Configure(int hue, int saturation, int brightness, const std::uint8_t* curve) {
  hueShift_ = (hue - 50) * 1536 / 100;
  saturation_ = saturation;
  brightness_ = brightness;
  std::memcpy(curve_, curve, sizeof curve_);
  std::memset(keys_.get(), 0, sizeof(std::uint32_t) << kCacheBits);
}

std::uint32_t ColourCorrection::Compute(int red, int green, int blue) const {
  const Hsv hsv = RgbToHsv(red, green, blue);
  int h2 = hsv.h + hueShift_;
  if (h2 < 0) {
    h2 += 1536;
  } else if (h2 > 1535) {
    h2 -= 1536;
  }
  const int s2 = std::clamp((170 - brightness_) * (saturation_ * hsv.s / 50) / 120, 0, 255);
  const int v2 = curve_[hsv.v];
  const Rgb out = HsvToRgb(h2, s2, v2);
  return static_cast<std::uint32_t>(out.r) | (static_cast<std::uint32_t>(out.g) << 8) |
         (static_cast<std::uint32_t>(out.b) << 16);
}

}  // namespace corvane::tessaform
