// Test images and a render of the ripple engine over a whole image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "corvane/test_support/pixel_buffers.h"

namespace aqualume_test {

struct Image {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 3;
  std::vector<std::uint8_t> pixels;  // rows packed without padding

  std::uint8_t* At(int row, int column) {
    return pixels.data() + (static_cast<std::size_t>(row) * width + column) * bytesPerPixel;
  }
  const std::uint8_t* At(int row, int column) const {
    return pixels.data() + (static_cast<std::size_t>(row) * width + column) * bytesPerPixel;
  }
};

// Gradients, a disc, stripes and a sharp last row and column, odd sizes by default.
Image MakeTestImage(int width = 97, int height = 61, int bytesPerPixel = 3);
Image MakeUniformImage(int width, int height, int bytesPerPixel, const std::uint8_t (&colour)[4]);

// A soft selection: 0 on the left, a ramp, 255 on the right.
inline std::vector<std::uint8_t> MakeSoftMask(int width, int height) {
  return corvane::test_support::RampMask(width, height);
}

struct RenderOptions {
  const std::vector<std::uint8_t>* mask = nullptr;
  int sourcePadding = 0;       // extra bytes at the end of every source row
  int destinationPadding = 0;  // extra bytes at the end of every destination row
};

// Runs the engine's passes over `source` with the given 31 parameter slots.
Image Render(const std::int32_t* slots, const Image& source, const RenderOptions& options = {});

using corvane::test_support::Fnv1a64;
std::string Hex64(std::uint64_t value);

}  // namespace aqualume_test
