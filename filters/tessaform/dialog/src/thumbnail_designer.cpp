/*
 * Builds a pattern's display thumbnail and cuts its stored interior back out. The designed image
 * has a black outer ring and a near-white inner ring. Inside them is a grid of bilinear samples,
 * spaced by a step that the cut's scaling sets and offset by the cut's shifts. Pixels are three
 * bytes each, blue first. InnerThumbnail copies out the part inside both rings.
 */
#include "corvane/tessaform/dialog/thumbnail_designer.h"

#include <algorithm>
#include <cstring>

namespace corvane::tessaform {

namespace {

constexpr int kSide = kDisplayThumbnailSide;
constexpr int kInner = kStoredThumbnailSide;

void Put(std::uint8_t* p, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  p[0] = blue;
  p[1] = green;
  p[2] = red;
}

}  // namespace

// Returns the step between samples in 1/1024 pixel. It blends linearly from larger side/30 at
// scaling 0 to one whole pixel at scaling 100. For example, a larger side of 300 gives 300*1024/30
// = 10240 (ten pixels) at scaling 0, and (0 + 100*1024)/100 = 1024 at scaling 100.
std::int64_t ThumbnailStep(int patternWidth, int patternHeight, int scaling) {
  const std::int64_t larger = std::max(patternWidth, patternHeight);
  return (larger * 1024 / 30 * (100 - scaling) + std::int64_t{scaling} * 1024) / 100;
}

std::array<std::uint8_t, kDisplayThumbnailBytes> DesignThumbnail(const PixelSource& pattern, const ThumbnailCut& cut) {
  std::array<std::uint8_t, kDisplayThumbnailBytes> out{};
  // Sides are at least 1, so the step and the modulo below never work on zero.
  const std::int64_t width = std::max(pattern.width, 1), height = std::max(pattern.height, 1);
  const std::int64_t step = ThumbnailStep(int(width), int(height), cut.scaling);
  // Whole pixels times 64: where the cut's first row and column lie.
  const std::int64_t row0 = ((height * 1024 - kInner * step) / 1024 / 2 + (cut.shiftY - 22) * height / 44) * 64;
  // The first term centres the sampled span on the pattern. A shift of 22 is neutral, and each
  // unit moves width/44 pixels: width 300 with shift 33 gives 11*300/44 = 75 pixels.
  const std::int64_t column0 = ((width * 1024 - kInner * step) / 1024 / 2 + (cut.shiftX - 22) * width / 44) * 64;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      std::uint8_t* p = &out[(std::size_t(i) * kSide + j) * 3];
      if (i == 0 || j == 0 || i == kSide - 1 || j == kSide - 1) {
        Put(p, 0, 0, 0);
      } else if (i == 1 || j == 1 || i == kSide - 2 || j == kSide - 2) {
        Put(p, 254, 254, 254);
      } else {
        // Wide sums: a pattern thousands of pixels wide would overflow 32 bits.
        const std::int64_t row = row0 + std::int64_t{i - 2} * 64 * step / 1024;
        const std::int64_t column = column0 + std::int64_t{j - 2} * 64 * step / 1024;
        std::uint8_t rgb[3];
        // The modulo wraps positions beyond the pattern's extent back into it, so the pattern
        // repeats.
        SampleBilinear(pattern, int(row % (height * 64)), int(column % (width * 64)), rgb);
        // The sample's red goes last, with its lowest bit cleared.
        Put(p, rgb[2], rgb[1], std::uint8_t(rgb[0] & 0xFE));
      }
    }
  }
  return out;
}

// Each row is copied from two pixels in from the top and left, past both frame rings.
std::array<std::uint8_t, kStoredThumbnailBytes> InnerThumbnail(const std::uint8_t* designed44) {
  std::array<std::uint8_t, kStoredThumbnailBytes> inner{};
  for (int i = 0; i < kInner; ++i) {
    std::memcpy(&inner[std::size_t(i) * kInner * 3], designed44 + (std::size_t(i + 2) * kSide + 2) * 3, kInner * 3);
  }
  return inner;
}

}  // namespace corvane::tessaform
