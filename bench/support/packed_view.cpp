/*
 * Builds a PixelView for packed 3-byte pixels whose source and destination strides are both width
 * × 3: 500 wide gives 1500 bytes a row.
 */
#include "corvane/bench_support/packed_view.h"

#include <cstddef>

namespace corvane::bench_support {

PixelView PackedRgbView(const std::uint8_t* source, std::uint8_t* destination, int width, int height) {
  PixelView view;
  view.source = source;
  view.destination = destination;
  view.bytesPerPixel = 3;
  view.width = width;
  view.height = height;
  view.sourceStride = static_cast<std::ptrdiff_t>(width) * 3;
  view.destinationStride = view.sourceStride;
  return view;
}

}  // namespace corvane::bench_support
