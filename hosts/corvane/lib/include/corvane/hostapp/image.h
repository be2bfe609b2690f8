// Images as the host holds them: 8-bit interleaved RGB or RGBA, or an 8-bit
// grayscale selection mask, read from and written to PNG and JPEG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::hostapp {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 0;  // 3 (RGB), 4 (RGBA) or 1 (mask)
  std::vector<std::uint8_t> pixels;  // rows of width * channels bytes, no padding

  std::uint8_t* Row(int row) { return pixels.data() + static_cast<std::size_t>(row) * width * channels; }
  const std::uint8_t* Row(int row) const {
    return pixels.data() + static_cast<std::size_t>(row) * width * channels;
  }
};

// What the host accepts, checked before anything is allocated: sides that a
// plug-in's record can describe, and no more pixels than fit in memory.
struct ImageLimits {
  int maxSide = 30000;
  std::uint64_t maxPixels = 0;  // 0: DefaultPixelLimit()
};

// The pixels of the largest image a run can hold in about half of this
// machine's memory (the image, the plug-in's buffers and a mask).
std::uint64_t DefaultPixelLimit();

// Reads an 8-bit RGB or RGBA image (PNG or JPEG, told apart by their
// signatures). Grayscale, palette and 16-bit images are refused with a
// message in `error`, as is anything that is not a readable PNG or JPEG,
// a damaged one (whose pixels would be partly made up) and one beyond the
// limits. Memory grows with the rows that arrive, so a file whose header
// promises more than it holds fails early.
bool ReadColorImage(const std::string& path, Image& image, std::string& error, const ImageLimits& limits = {});

// Reads an 8-bit grayscale image (PNG or JPEG) as a selection mask.
bool ReadMaskImage(const std::string& path, Image& image, std::string& error, const ImageLimits& limits = {});

// zlib's compression levels for PNG: 0 stores, 9 compresses most. Level 1
// writes a 12-megapixel photograph about ten times faster than zlib's usual
// level 6, in a file about a quarter larger.
constexpr int kFastestPngLevel = 0;
constexpr int kSmallestPngLevel = 9;
constexpr int kDefaultPngLevel = 1;

// Writes PNG (at `pngLevel`), or JPEG when the name ends in .jpg or .jpeg
// (RGB only; an alpha channel cannot be kept there and is refused). The file
// is replaced whole or not at all: a failed write leaves what was there before.
bool WriteImage(const std::string& path, const Image& image, std::string& error, int pngLevel = kDefaultPngLevel);

}  // namespace corvane::hostapp
