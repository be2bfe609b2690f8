/*
 * Decodes an uncompressed 8-bit or 24-bit DIB into a new Surface whose rows hold blue, green and
 * red bytes. It accepts headers of at least 40 bytes and a colour table. It returns null for any
 * other format, a size out of range, data too short for its table or pixels, or a surface that
 * could not be made at the requested size.
 */
#include "corvane/kit/dib_decode.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace corvane::kit {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
// Far beyond any skin picture; keeps a damaged header from asking for gigabytes.
constexpr int32_t kLargestSide = 8192;

// Little-endian reads; the callers keep `at` inside the checked bytes.
uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}
uint16_t Read16(std::span<const uint8_t> bytes, size_t at) {
  return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::unique_ptr<platform::Surface> DecodeDib(std::span<const uint8_t> dib) {
  if (dib.size() < kInfoHeaderSize) return nullptr;
  const uint32_t headerSize = Read32(dib, 0);
  const int32_t width = int32_t(Read32(dib, 4));
  const int32_t signedHeight = int32_t(Read32(dib, 8));
  const uint16_t planes = Read16(dib, 12);
  const uint16_t bitCount = Read16(dib, 14);
  const uint32_t compression = Read32(dib, 16);
  const uint32_t coloursUsed = Read32(dib, 32);
  // A header larger than 40 bytes is allowed, and the colour table starts after its declared size.
  if (headerSize < kInfoHeaderSize || headerSize > dib.size()) return nullptr;
  if (planes != 1 || compression != kUncompressed || (bitCount != 24 && bitCount != 8)) return nullptr;
  // INT32_MIN has no positive std::abs.
  if (signedHeight == INT32_MIN) return nullptr;
  const int32_t height = std::abs(signedHeight);
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return nullptr;
  // A positive height means the rows are stored bottom row first.
  const bool bottomUp = signedHeight > 0;

  // The colour table: an 8-bit image's palette; a 24-bit image may carry one
  // too (a hint for displays with few colours), which the pixels come after.
  size_t offset = headerSize;
  std::array<platform::Colour, 256> palette{};  // missing entries stay black
  // An 8-bit image with coloursUsed of 0 has a full 256-entry table.
  const uint32_t tableEntries = bitCount == 8 && coloursUsed == 0 ? 256 : coloursUsed;
  // The subtraction cannot wrap, because headerSize has already been checked against the size.
  if (tableEntries > 256 || dib.size() - offset < size_t(tableEntries) * 4) return nullptr;
  for (uint32_t i = 0; i < tableEntries; ++i, offset += 4) {
    palette[i] = platform::Rgb(dib[offset + 2], dib[offset + 1], dib[offset]);
  }
  // Rows are padded to 4 bytes: 5 pixels at 24 bits is 15 bytes, and (15 + 3) & ~3 = 16.
  const size_t rowBytes = (size_t(width) * bitCount / 8 + 3) & ~size_t(3);
  // With both sides at most 8192, this product cannot overflow size_t.
  if (dib.size() - offset < rowBytes * size_t(height)) return nullptr;

  std::unique_ptr<platform::Surface> surface = platform::Surface::Create(width, height);
  if (surface == nullptr || surface->Width() != width || surface->Height() != height) return nullptr;
  for (int32_t y = 0; y < height; ++y) {
    // Example: with a bottom-up height of 10, output row 0 reads stored row 9.
    const int32_t stored = bottomUp ? height - 1 - y : y;
    const uint8_t* source = dib.data() + offset + rowBytes * size_t(stored);
    uint8_t* target = surface->Row(y);
    if (bitCount == 24) {
      std::copy(source, source + size_t(width) * 3, target);  // both are blue, green, red
      continue;
    }
    for (int32_t x = 0; x < width; ++x, target += 3) {
      // An index past the table's entries reads black.
      const platform::Colour colour = palette[source[x]];
      target[0] = platform::BlueOf(colour);
      target[1] = platform::GreenOf(colour);
      target[2] = platform::RedOf(colour);
    }
  }
  return surface;
}

}  // namespace corvane::kit
