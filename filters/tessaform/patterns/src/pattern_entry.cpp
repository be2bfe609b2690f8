/*
 * Builds and edits a pattern entry's square thumbnail of 3-byte pixels. DrawThumbnailFrame paints
 * a two-pixel frame, black outside and 254 grey inside. SetStoredThumbnail and StoredThumbnail
 * copy the stored square in and out row by row, starting two pixels in from the top-left corner.
 * MakeDefaultEntry builds the flat fallback entry, which has no data to load.
 */
#include "corvane/tessaform/patterns/pattern_entry.h"

#include <cstring>

namespace corvane::tessaform {
namespace {

// Byte stride of one display row.
constexpr int kRowBytes = kDisplayThumbnailSide * 3;

void SetPixel(PatternEntry& entry, int row, int column, std::uint8_t value) {
  std::uint8_t* p = &entry.thumbnail[row * kRowBytes + column * 3];
  // All three channels equal, so the pixel is grey.
  p[0] = p[1] = p[2] = value;
}

}  // namespace

void DrawThumbnailFrame(PatternEntry& entry) {
  const int last = kDisplayThumbnailSide - 1;
  for (int i = 0; i < kDisplayThumbnailSide; ++i) {
    SetPixel(entry, 0, i, 0);
    SetPixel(entry, last, i, 0);
    SetPixel(entry, i, 0, 0);
    SetPixel(entry, i, last, 0);
  }
  // Inner ring, one pixel in, skipping the corners already painted black.
  for (int i = 1; i < last; ++i) {
    SetPixel(entry, 1, i, 254);
    SetPixel(entry, last - 1, i, 254);
    SetPixel(entry, i, 1, 254);
    SetPixel(entry, i, last - 1, 254);
  }
}

void SetStoredThumbnail(PatternEntry& entry, const std::uint8_t* stored) {
  for (int row = 0; row < kStoredThumbnailSide; ++row) {
    // Stored row 0 lands on display row 2 at byte 2 * 3, which is column 2.
    std::memcpy(&entry.thumbnail[(row + 2) * kRowBytes + 2 * 3], stored + row * kStoredThumbnailSide * 3,
                kStoredThumbnailSide * 3);
  }
}

std::array<std::uint8_t, kStoredThumbnailBytes> StoredThumbnail(const PatternEntry& entry) {
  std::array<std::uint8_t, kStoredThumbnailBytes> stored{};
  for (int row = 0; row < kStoredThumbnailSide; ++row) {
    std::memcpy(&stored[row * kStoredThumbnailSide * 3], &entry.thumbnail[(row + 2) * kRowBytes + 2 * 3],
                kStoredThumbnailSide * 3);
  }
  return stored;
}

PatternEntry MakeDefaultEntry() {
  PatternEntry entry;
  PatternHeader& h = entry.header;
  h.signature = kPatternSignature;
  h.patternId = kDefaultPatternId;
  SetHeaderName(h, "default raw");
  h.width = 1;
  h.height = 1;
  h.bytesPerPixel = 1;
  h.kind = kKindDefault;
  // The three mean bytes from kStatMeanRed become 128, 64, 64: the thumbnail's colour below and
  // SampleBilinear's fallback colour.
  h.statistics.fill(128);
  h.statistics[kStatMeanRed] = 128;
  h.statistics[kStatMeanRed + 1] = 64;
  h.statistics[kStatMeanRed + 2] = 64;
  entry.valid = true;
  // Marks the entry as having nothing to load, so SelectPattern goes straight to the flat pattern.
  entry.noData = true;
  // Flat thumbnail in the default colour (stored blue, green, red).
  for (int i = 0; i < kDisplayThumbnailSide * kDisplayThumbnailSide; ++i) {
    entry.thumbnail[i * 3 + 0] = 64;
    entry.thumbnail[i * 3 + 1] = 64;
    entry.thumbnail[i * 3 + 2] = 128;
  }
  // Drawn after the fill so the frame overwrites the outer two rings.
  DrawThumbnailFrame(entry);
  return entry;
}

}  // namespace corvane::tessaform
