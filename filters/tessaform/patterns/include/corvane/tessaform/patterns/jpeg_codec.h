// JPEG decoding and encoding. Damaged or hostile data never ends the
// process: every failure is a false result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane::tessaform {

struct JpegLimits {
  int maxSide = 32767;                       // a pattern's sides are signed 16-bit in its header
  std::size_t maxBytes = std::size_t{1} << 28;  // decoded RGB bytes
};

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // red, green, blue; rows top to bottom
};

// Width and height from the stream's header only.
bool ReadJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height);

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out, const JpegLimits& limits = {});

// Encodes 8-bit pixels (red, green, blue first in each pixel) as a JFIF stream
// (beginning FF D8 FF E0) at quality 0..100.
bool EncodeJpeg(const std::uint8_t* pixels, int width, int height, int bytesPerPixel, std::ptrdiff_t stride,
                int quality, std::vector<std::uint8_t>& out);

}  // namespace corvane::tessaform
