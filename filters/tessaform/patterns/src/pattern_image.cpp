/*
 * Keeps the pixels of the selected pattern. SelectPattern points a PatternImage at an entry and
 * then either borrows a virtual source's pixels or reads the entry's JPEG bytes from its file and
 * decodes them into ownedPixels. When that fails it falls back to a flat pattern. In both cases
 * the pixels are described by a pointer plus width, height, bytesPerPixel and stride, and slots is
 * notified after each change. ComputeStatistics and SampleBilinear read any such pixel source.
 */
#include "corvane/tessaform/patterns/pattern_image.h"

#include <algorithm>
#include <new>

#include "corvane/platform/readable_file.h"
#include "corvane/tessaform/patterns/hsv.h"
#include "corvane/tessaform/patterns/jpeg_codec.h"

namespace corvane::tessaform {
namespace {

void ReleaseData(PatternImage& image) {
  // The pointer is cleared before the buffers it may point into are freed.
  image.pixels = nullptr;
  image.ownedPixels.clear();
  // Releases capacity as well as contents.
  image.ownedPixels.shrink_to_fit();
  image.jpeg.clear();
  image.jpeg.shrink_to_fit();
}

void NotifySlots(PatternImage& image, const PatternEntry& entry) {
  if (image.slots != nullptr) image.slots->PatternChanged(entry);
}

// Reads the entry's JPEG bytes into image.jpeg. The size comes from the
// header, so it is checked against the file before anything is allocated.
bool ReadEntryData(PatternImage& image, const PatternEntry& entry) {
  const platform::ReadableFile file(entry.path);
  if (!file.IsOpen()) return false;
  const std::uint64_t fileSize = file.Size();
  const std::uint64_t size = entry.header.dataSize;
  // dataOffset is compared first so that fileSize - dataOffset cannot wrap; a 1000-byte file with
  // offset 900 allows at most 100 bytes.
  if (size == 0 || entry.dataOffset > fileSize || size > fileSize - entry.dataOffset) return false;
  try {
    image.jpeg.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!file.ReadExactly(entry.dataOffset, image.jpeg.data(), image.jpeg.size())) {
    image.jpeg.clear();
    return false;
  }
  return true;
}

// Keeps `value` in the statistics byte when it beats what is stored; hue
// values are compared with the stored byte and stored as their low 8 bits.
void TrackMax(std::uint8_t& stored, int value) {
  if (value > stored) stored = static_cast<std::uint8_t>(value);
}
void TrackMin(std::uint8_t& stored, int value) {
  if (value < stored) stored = static_cast<std::uint8_t>(value);
}

}  // namespace

void ClearPattern(PatternImage& image) {
  ReleaseData(image);
  image.current = nullptr;
}

int SelectPattern(PatternImage& image, PatternEntry& entry) {
  // Reselecting the current entry does nothing, except for a virtual entry while the dialog is
  // closed, which is taken up again. Identifier 0 never matches, so default copies always reload.
  if (image.current != nullptr && image.current->id() != 0 && image.current->id() == entry.id() &&
      (image.dialogOpen || !entry.isVirtual()))
    return 0;
  ReleaseData(image);
  image.current = &entry;
  // Copied now so the header's statistics are in place even if loading fails.
  image.statistics = entry.header.statistics;

  if (entry.isVirtual()) {
    const PixelSource& source = image.virtualSource;
    // Without a usable source, the virtual entry is still selected but holds no pixels.
    if (source.pixels != nullptr && source.width > 0 && source.height > 0) {
      image.pixels = source.pixels;
      image.width = source.width;
      image.height = source.height;
      image.bytesPerPixel = source.bytesPerPixel;
      image.stride = source.stride;
      // Measured once per entry; later selections reuse the header's statistics.
      if (entry.virtualState == kVirtualUnmeasured) {
        entry.header.statistics = ComputeStatistics(source);
        image.statistics = entry.header.statistics;
        entry.virtualState = kVirtualMeasured;
      }
    }
    NotifySlots(image, entry);
    return 1;
  }

  // Order matters: data is read only for entries with the signature, and decoded only after a
  // successful read.
  if (!entry.noData && entry.header.signature == kPatternSignature && ReadEntryData(image, entry) &&
      DecodePatternData(image)) {
    NotifySlots(image, entry);
    return 1;
  }
  // Nothing to load, or loading failed: a flat pattern, and no retry this run.
  ReleaseData(image);
  entry.noData = true;
  NotifySlots(image, entry);
  return 1;
}

bool DecodePatternData(PatternImage& image) {
  DecodedImage decoded;
  // Cleared first so a failed decode leaves no stale pointer into old pixels.
  image.pixels = nullptr;
  image.ownedPixels.clear();
  if (!DecodeJpeg(image.jpeg.data(), image.jpeg.size(), decoded, image.decodeLimits)) return false;
  // The size comes from the data itself, never from a header that may disagree.
  image.ownedPixels = std::move(decoded.rgb);
  image.pixels = image.ownedPixels.data();
  image.width = decoded.width;
  image.height = decoded.height;
  image.bytesPerPixel = 3;
  // Decoded rows are packed at 3 bytes per pixel with no padding.
  image.stride = static_cast<std::ptrdiff_t>(image.width) * 3;
  return true;
}

bool EncodePatternData(PatternImage& image, int quality) {
  if (image.pixels == nullptr) return false;
  // EncodeJpeg clears image.jpeg first, so on failure it is left empty.
  return EncodeJpeg(image.pixels, image.width, image.height, image.bytesPerPixel, image.stride, quality, image.jpeg);
}

ColourStatistics ComputeStatistics(const PixelSource& source) {
  ColourStatistics stats{};
  // Layout in groups of four: 0 max RGB, 4 max value-hue-saturation, 8 mean RGB, 12 mean
  // value-hue-saturation, 16 min RGB, 20 min value-hue-saturation. Minimum slots start at 255 so
  // any pixel lowers them, and the fourth byte of each group is fixed.
  for (int i = 16; i < 24; ++i) stats[i] = 255;
  stats[11] = stats[15] = 0;
  // Counted in 64 bits. Negative sizes count as 0, which returns the initial statistics.
  const std::uint64_t count = static_cast<std::uint64_t>(std::max(source.width, 0)) *
                              static_cast<std::uint64_t>(std::max(source.height, 0));
  if (source.pixels == nullptr || count == 0) return stats;
  std::uint64_t sums[6] = {};
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* p = source.pixels + y * source.stride;
    for (int x = 0; x < source.width; ++x, p += source.bytesPerPixel) {
      const int rgb[3] = {p[0], p[1], p[2]};
      const Hsv hsv = RgbToHsv(rgb[0], rgb[1], rgb[2]);
      // Ordered value, hue, saturation, matching the statistics groups.
      const int vhs[3] = {hsv.v, hsv.h, hsv.s};
      for (int c = 0; c < 3; ++c) {
        TrackMax(stats[c], rgb[c]);
        TrackMax(stats[4 + c], vhs[c]);
        TrackMin(stats[16 + c], rgb[c]);
        TrackMin(stats[20 + c], vhs[c]);
        sums[c] += static_cast<std::uint64_t>(rgb[c]);
        sums[3 + c] += static_cast<std::uint64_t>(vhs[c]);
      }
    }
  }
  for (int c = 0; c < 3; ++c) {
    // Truncating mean: red values 10 and 13 give 11.
    stats[8 + c] = static_cast<std::uint8_t>(sums[c] / count);
    stats[12 + c] = static_cast<std::uint8_t>(sums[3 + c] / count);
  }
  stats[19] = stats[23] = 255;
  stats[3] = stats[7] = 0;
  return stats;
}

void SampleBilinear(const PixelSource& source, int row64, int column64, std::uint8_t rgb[3]) {
  if (source.pixels == nullptr || source.width <= 0 || source.height <= 0) {
    // Same colour as the default pattern.
    rgb[0] = 128;
    rgb[1] = 64;
    rgb[2] = 64;
    return;
  }
  // Positions are in 1/64 pixel: the low 6 bits are the fraction and the rest select the pixel.
  const int a = row64 & 63;
  const int b = column64 & 63;
  // The double modulo also wraps negatives, so the source tiles: with height 10, row64 -64 gives
  // row 9.
  const int r0 = ((row64 >> 6) % source.height + source.height) % source.height;
  const int c0 = ((column64 >> 6) % source.width + source.width) % source.width;
  // At the last row or column the neighbour wraps to 0, blending across the tile seam.
  const int r1 = r0 + 1 == source.height ? 0 : r0 + 1;
  const int c1 = c0 + 1 == source.width ? 0 : c0 + 1;
  const std::uint8_t* p00 = source.pixels + r0 * source.stride + c0 * source.bytesPerPixel;
  const std::uint8_t* p01 = source.pixels + r0 * source.stride + c1 * source.bytesPerPixel;
  const std::uint8_t* p10 = source.pixels + r1 * source.stride + c0 * source.bytesPerPixel;
  const std::uint8_t* p11 = source.pixels + r1 * source.stride + c1 * source.bytesPerPixel;
  for (int c = 0; c < 3; ++c) {
    // The weights sum to 4096; with a = b = 32 each corner contributes a quarter.
    rgb[c] = static_cast<std::uint8_t>(((64 - a) * (64 - b) * p00[c] + (64 - a) * b * p01[c] +
                                        a * (64 - b) * p10[c] + a * b * p11[c]) /
                                       4096);
  }
}

}  // namespace corvane::tessaform
