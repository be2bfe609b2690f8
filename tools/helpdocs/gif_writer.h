#pragma once
// GIF89a files of one picture: a global colour table of at most 256 colours
// and LZW-compressed pixel codes. A picture with more colours is reduced by
// median cut, optionally with error diffusion, always the same way for the
// same pixels.

#include <array>
#include <cstdint>
#include <vector>

#include "corvane/hostapp/image.h"

namespace helpdocs {

struct GifOptions {
  bool dither = true;  // spread the reduction's error to the neighbours (photographs)
};

// A picture as palette indices.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::array<std::uint8_t, 3>> palette;  // at most 256 colours
  std::vector<std::uint8_t> indices;                 // one per pixel, rows top to bottom
};

// `image` is RGB (3 channels): its own colours when there are at most 256,
// else the median cut's 256.
IndexedImage ReduceColours(const corvane::hostapp::Image& image, const GifOptions& options = {});

// `image` is RGB (3 channels).
std::vector<std::uint8_t> GifFile(const corvane::hostapp::Image& image, const GifOptions& options = {});

// The LZW code stream of GIF image data (without the sub-block framing):
// exposed for the tests, which decode it again.
std::vector<std::uint8_t> LzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize);

}  // namespace helpdocs
