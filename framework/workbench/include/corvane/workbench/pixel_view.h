// A view of an interleaved 8-bit image with an optional selection mask.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

// The interleaved 8-bit image that every hook reads and writes: either the
// host's buffers (full-image pass) or the preview's reduced copies.
// Source and destination carry their own strides: a host may lay out outData
// with a different row length than inData.
struct PixelView {
  const std::uint8_t* source = nullptr;
  std::uint8_t* destination = nullptr;
  const std::uint8_t* mask = nullptr;  // null when there is no selection mask
  int bytesPerPixel = 3;               // 3 (RGB) or 4 (RGB + transparency)
  int width = 0;
  int height = 0;
  std::ptrdiff_t sourceStride = 0;
  std::ptrdiff_t destinationStride = 0;
  std::ptrdiff_t maskStride = 0;

  const std::uint8_t* SourcePixel(int row, int column) const {
    return source + row * sourceStride + static_cast<std::ptrdiff_t>(column) * bytesPerPixel;
  }
  std::uint8_t* DestinationPixel(int row, int column) const {
    return destination + row * destinationStride + static_cast<std::ptrdiff_t>(column) * bytesPerPixel;
  }
  // 255 (fully selected) when there is no mask.
  std::uint8_t MaskAt(int row, int column) const {
    return mask ? mask[row * maskStride + column] : std::uint8_t{255};
  }
};

}  // namespace corvane
