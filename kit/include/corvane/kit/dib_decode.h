#pragma once
// Device-independent bitmaps as bitmap resources hold them (a .bmp file
// without its 14-byte file header): a BITMAPINFOHEADER (or a larger header),
// a palette for 8-bit images, then the rows, each padded to four bytes,
// bottom-up (or top-down when the height is negative). The kit reads them
// itself, the same way on every platform.

#include <cstdint>
#include <memory>
#include <span>

#include "corvane/platform/surface.h"

namespace corvane::kit {

// The image as a surface; null when the bytes are not an uncompressed
// 24-bit or 8-bit DIB that fits in them. Palette indexes beyond the palette
// give black.
std::unique_ptr<platform::Surface> DecodeDib(std::span<const uint8_t> dib);

}  // namespace corvane::kit
