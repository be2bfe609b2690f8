/*
 * Copies a surface's pixel rows into a packed buffer and later compares the surface with that copy
 * row by row, to find the area a drawing changed.
 */
#include "shared/surface_snapshot.h"

#include <cstring>

namespace corvane::platform {

void SurfaceSnapshot::Take(const Surface& surface) {
  width_ = surface.Width();
  height_ = surface.Height();
  const size_t rowBytes = size_t(width_) * 3;
  pixels_.resize(rowBytes * size_t(height_));
  for (int y = 0; y < height_; ++y) std::memcpy(&pixels_[rowBytes * y], surface.Row(y), rowBytes);
}

Rect SurfaceSnapshot::ChangedArea(const Surface& surface) const {
  if (surface.Width() != width_ || surface.Height() != height_) return surface.Bounds();
  const size_t rowBytes = size_t(width_) * 3;
  Rect changed;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* before = &pixels_[rowBytes * y];
    const uint8_t* now = surface.Row(y);
    // Only rows that differ are scanned. Their first and last differing bytes, divided by 3, give
    // the columns. Example: bytes 6 to 10 give left 2 and right 10 / 3 + 1 = 4.
    if (std::memcmp(before, now, rowBytes) == 0) continue;
    size_t first = 0;
    while (before[first] == now[first]) ++first;
    size_t last = rowBytes - 1;
    while (before[last] == now[last]) --last;
    changed = changed.Union({int(first / 3), y, int(last / 3) + 1, y + 1});
  }
  return changed;
}

}  // namespace corvane::platform
