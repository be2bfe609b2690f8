// The edit mode's thumbnail: the 40 x 40 picture a pattern gets in the
// viewer, cut from the pattern with two shift sliders (0..44, 22 centred)
// and a scaling slider (0..100: from 4/3 of the larger side down to a 1:1
// crop), framed by a black and a light ring to 44 x 44.
#pragma once

#include <array>
#include <cstdint>

#include "corvane/tessaform/patterns/pattern_entry.h"
#include "corvane/tessaform/patterns/pattern_image.h"

namespace corvane::tessaform {

struct ThumbnailCut {
  int scaling = 50;  // 0..100
  int shiftX = 22;   // 0..44
  int shiftY = 22;
};

// Pattern pixels per thumbnail pixel, in 1/1024.
std::int64_t ThumbnailStep(int patternWidth, int patternHeight, int scaling);

// 44 x 44 pixels, blue-green-red, top row first: the cut of the pattern
// sampled as the renderer samples it, with the lowest bit of red cleared, in
// a black outer ring and a (254, 254, 254) inner ring. A pattern without
// pixels gives its flat colour.
std::array<std::uint8_t, kDisplayThumbnailBytes> DesignThumbnail(const PixelSource& pattern, const ThumbnailCut& cut);

// The inner 40 x 40 of a designed thumbnail, as a pattern file stores it.
std::array<std::uint8_t, kStoredThumbnailBytes> InnerThumbnail(const std::uint8_t* designed44);

}  // namespace corvane::tessaform
