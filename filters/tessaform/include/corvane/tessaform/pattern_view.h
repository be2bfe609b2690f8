// The pattern as the renderer samples it: interleaved pixels with red, green and
// blue first, or no pixels at all (the flat default colour).
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane::tessaform {

struct PatternView {
  const std::uint8_t* pixels = nullptr;  // null: every pixel is (128, 64, 64)
  int width = 1;
  int height = 1;
  std::ptrdiff_t stride = 3;
  int bytesPerPixel = 3;
  // Means of red, green and blue over the pattern (its colour statistics).
  int meanRed = 128;
  int meanGreen = 64;
  int meanBlue = 64;
  std::uint32_t id = 0;

  static constexpr int kFlatRed = 128;
  static constexpr int kFlatGreen = 64;
  static constexpr int kFlatBlue = 64;

  const std::uint8_t* Pixel(int row, int column) const {
    return pixels + row * stride + static_cast<std::ptrdiff_t>(column) * bytesPerPixel;
  }
  int BrightnessSum(int row, int column) const {
    if (!pixels) return kFlatRed + kFlatGreen + kFlatBlue;
    const std::uint8_t* p = Pixel(row, column);
    return p[0] + p[1] + p[2];
  }
  // True when both views show the same pixels (so derived data stays valid).
  bool SamePixels(const PatternView& other) const {
    return pixels == other.pixels && width == other.width && height == other.height &&
           stride == other.stride && bytesPerPixel == other.bytesPerPixel && id == other.id;
  }
};

// Bilinear sampling position in a wrapping grid, from coordinates in 1/64 pixel.
struct WrapTap {
  int row0, row1, column0, column1;
  int w00, w01, w10, w11;  // 12-bit weights, summing to 4096

  WrapTap(int v, int u, int width, int height) {
    row0 = v >> 6;
    column0 = u >> 6;
    if (row0 < 0) row0 += height;
    if (column0 < 0) column0 += width;
    row1 = row0 + 1 == height ? 0 : row0 + 1;
    column1 = column0 + 1 == width ? 0 : column0 + 1;
    const int a = v & 63;
    const int b = u & 63;
    w00 = (64 - a) * (64 - b);
    w01 = (64 - a) * b;
    w10 = a * (64 - b);
    w11 = a * b;
  }
};

}  // namespace corvane::tessaform
