// The hue/saturation/brightness correction applied to pattern and image colours.
#pragma once

#include <cstdint>
#include <memory>

#include "corvane/tessaform/patterns/hsv.h"

namespace corvane::tessaform {

// Hue, saturation and value of a colour, as RgbToHsv computes them, with the
// divisions done through exact reciprocals (the hot path of every pixel).
Hsv FastRgbToHsv(int red, int green, int blue);
// The colour of (h, s, v) as HsvToRgb computes it, in unsigned arithmetic.
Rgb FastHsvToRgb(int h, int s, int v);

// One colour correction: hue shift, saturation scale and a brightness curve.
// Results are remembered in a small direct-mapped cache that stays in the
// processor's nearest cache, since neighbouring pixels repeat their colours.
class ColourCorrection {
 public:
  ColourCorrection();
  // A copy has a cache of its own (one per thread).
  ColourCorrection(const ColourCorrection& other);
  ColourCorrection& operator=(const ColourCorrection& other);

  // hue, saturation and brightness are slider values (50 neutral); curve maps V.
  void Configure(int hue, int saturation, int brightness, const std::uint8_t* curve);

  Rgb Apply(int red, int green, int blue) const { return Unpack(ApplyPacked(red, green, blue)); }

  // The corrected colour as 0x00BBGGRR.
  std::uint32_t ApplyPacked(int red, int green, int blue) const {
    const std::uint32_t key = static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
                              (static_cast<std::uint32_t>(blue) << 16) | kValid;
    const std::uint32_t slot = (key * 2654435761u) >> (32 - kCacheBits);
    if (keys_[slot] == key) return values_[slot];
    const std::uint32_t value = Compute(red, green, blue);
    keys_[slot] = key;
    values_[slot] = value;
    return value;
  }

  // The corrected colours (0x00BBGGRR) of `count` (1 to 4) pixels in a row,
  // computed side by side without the cache: Compute's values to the bit.
  void ComputeFour(const std::uint8_t* pixels, int bytesPerPixel, int count, std::uint32_t* colours) const;

  static Rgb Unpack(std::uint32_t packed) {
    return {static_cast<int>(packed & 255u), static_cast<int>((packed >> 8) & 255u),
            static_cast<int>((packed >> 16) & 255u)};
  }

 private:
  static constexpr int kCacheBits = 10;
  static constexpr std::uint32_t kValid = 1u << 24;

  std::uint32_t Compute(int red, int green, int blue) const;

  int hueShift_ = 0;
  std::uint8_t saturationOf_[256] = {};  // corrected saturation by saturation
  std::uint8_t curve_[256] = {};
  std::unique_ptr<std::uint32_t[]> keys_;
  std::unique_ptr<std::uint32_t[]> values_;
};

}  // namespace corvane::tessaform
