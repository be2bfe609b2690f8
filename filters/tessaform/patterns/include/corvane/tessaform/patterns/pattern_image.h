// The decoded current pattern that the texture engine samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvane/tessaform/patterns/jpeg_codec.h"
#include "corvane/tessaform/patterns/pattern_entry.h"

namespace corvane::tessaform {

// Interleaved 8-bit pixels (red, green, blue[, alpha]), rows top to bottom.
struct PixelSource {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int bytesPerPixel = 3;
  std::ptrdiff_t stride = 0;
};

// Receives the chosen pattern: the dialog sets the holder of slot 2 to the
// entry's identifier and redraws the selector button (slot 3) with the
// entry's thumbnail and name.
class PatternSlots {
 public:
  virtual ~PatternSlots() = default;
  virtual void PatternChanged(const PatternEntry& entry) = 0;
};

struct PatternImage {
  PatternImage() = default;
  // `pixels` may point into `ownedPixels`: a copy would point into the
  // original's buffer. Moving keeps the buffer, so it is allowed.
  PatternImage(const PatternImage&) = delete;
  PatternImage& operator=(const PatternImage&) = delete;
  PatternImage(PatternImage&&) = default;
  PatternImage& operator=(PatternImage&&) = default;

  // Pixels of the current pattern, or null (a flat (128, 64, 64) pattern).
  const std::uint8_t* pixels = nullptr;
  int width = 0;  // kept when a pattern without pixels becomes current
  int height = 0;
  int bytesPerPixel = 3;
  std::ptrdiff_t stride = 0;

  PatternEntry* current = nullptr;  // owned by the library (or the import's scratch entry)
  ColourStatistics statistics{};
  std::vector<std::uint8_t> jpeg;         // the entry's JPEG data; empty when none
  std::vector<std::uint8_t> ownedPixels;  // backs `pixels` unless bound to an outside image

  PatternSlots* slots = nullptr;  // null: bound to no control

  // Where "Input Image" takes its pixels from (the preview's source buffer
  // while the dialog is open, the host's input image in the final render),
  // and whether a dialog is open. Set by the owner before choosing a pattern.
  PixelSource virtualSource;
  bool dialogOpen = false;

  JpegLimits decodeLimits;  // the largest pattern it will decode

  bool ownsPixels() const { return pixels != nullptr && pixels == ownedPixels.data(); }
  PixelSource view() const { return {pixels, width, height, bytesPerPixel, stride}; }
};

// Release pixels and JPEG data and make no entry current (width and height stay).
void ClearPattern(PatternImage& image);

// Makes `entry` current, loads and decodes its data, updates the slots.
// Returns 1 when it loaded something, 0 when the entry was already current.
int SelectPattern(PatternImage& image, PatternEntry& entry);

// JPEG data <-> pixel buffer. Decoding takes width and height from the data
// itself; damaged data leaves the image without pixels and returns false.
bool DecodePatternData(PatternImage& image);
// Encodes the pixels at `quality` (0..100) into image.jpeg; false without pixels.
bool EncodePatternData(PatternImage& image, int quality);

// Statistics of every pixel at its exact position (hue bytes as the header stores them).
ColourStatistics ComputeStatistics(const PixelSource& pixels);

// Bilinear sample at (row, column) in 1/64 pixels, wrapping around both
// edges; red, green, blue. A source without pixels gives (128, 64, 64).
void SampleBilinear(const PixelSource& source, int row64, int column64, std::uint8_t rgb[3]);

}  // namespace corvane::tessaform
