/*
 * Computes FNV-1a 64 hashes of pixel bytes, either over one span or over strided rows chained into
 * one stream. It also builds a horizontal ramp mask and a view over whole host-style buffers.
 */
#include "corvane/test_support/pixel_buffers.h"

namespace corvane::test_support {

namespace {
// The standard FNV-1a 64 offset basis and prime.
constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

// Each byte is XORed in, then the hash is multiplied. Carrying the hash between calls makes
// Fnv1a64Rows equal Fnv1a64 over the rows laid end to end, and an empty span leaves the hash
// unchanged.
std::uint64_t Continue(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) {
    hash ^= b;
    hash *= kPrime;
  }
  return hash;
}
}  // namespace

std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes) { return Continue(kOffsetBasis, bytes); }

std::uint64_t Fnv1a64Rows(const std::uint8_t* first, int rows, std::ptrdiff_t rowBytes, std::ptrdiff_t stride) {
  std::uint64_t hash = kOffsetBasis;
  for (int r = 0; r < rows; ++r) {
    hash = Continue(hash, std::span<const std::uint8_t>(first + r * stride, static_cast<std::size_t>(rowBytes)));
  }
  return hash;
}

std::vector<std::uint8_t> RampMask(int width, int height) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      // With width 8, column 2 gives 0, column 4 gives 127 and column 6 gives 255. The divisor is
      // kept at least 1 for widths under 2, and every row is the same.
      int v = ((c - width / 4) * 255) / (width / 2 > 0 ? width / 2 : 1);
      if (v < 0) v = 0;
      if (v > 255) v = 255;
      mask[static_cast<std::size_t>(r) * width + c] = static_cast<std::uint8_t>(v);
    }
  }
  return mask;
}

PixelView WholeImageView(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* destination,
                         std::ptrdiff_t destinationStride, const std::uint8_t* mask, int width, int height,
                         int bytesPerPixel) {
  PixelView view;
  view.source = source;
  view.destination = destination;
  view.mask = mask;
  view.bytesPerPixel = bytesPerPixel;
  view.width = width;
  view.height = height;
  view.sourceStride = sourceStride;
  view.destinationStride = destinationStride;
  // The mask has no padding: its stride equals its width.
  view.maskStride = width;
  return view;
}

}  // namespace corvane::test_support
