// Pixel hashes and host-style pixel views shared by the filter tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "corvane/workbench/pixel_view.h"

namespace corvane::test_support {

// An image in one buffer whose rows are `stride` bytes apart (the stride may
// exceed the row's pixels).
struct StridedImage {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 3;
  std::ptrdiff_t stride = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t* At(int row, int column) { return pixels.data() + row * stride + column * bytesPerPixel; }
  const std::uint8_t* At(int row, int column) const {
    return pixels.data() + row * stride + column * bytesPerPixel;
  }
};

// FNV-1a 64: golden renders are pinned by this hash of their pixels.
std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes);
// The same over `rows` rows of `rowBytes` bytes each, `stride` apart, so
// that row padding never enters the hash.
std::uint64_t Fnv1a64Rows(const std::uint8_t* first, int rows, std::ptrdiff_t rowBytes, std::ptrdiff_t stride);

// A soft selection, `width` bytes per row: 0 on the left quarter, 255 on the
// right quarter, a linear ramp between.
std::vector<std::uint8_t> RampMask(int width, int height);

// The view of whole buffers as a host hands them over; `mask` (may be null)
// holds `width` bytes per row.
PixelView WholeImageView(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* destination,
                         std::ptrdiff_t destinationStride, const std::uint8_t* mask, int width, int height,
                         int bytesPerPixel);

}  // namespace corvane::test_support
