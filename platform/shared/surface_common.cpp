// Pixel operations of surfaces: the same on every platform, since every
// surface has the layout of a 24-bit top-down DIB.
#include <algorithm>
#include <cstring>
#include <vector>

#include "corvane/platform/surface.h"

namespace corvane::platform {

// Returns the empty rect whenever the two do not overlap, so callers only need to test IsEmpty.
Rect Rect::Intersect(const Rect& other) const {
  Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
         std::min(bottom, other.bottom)};
  if (r.IsEmpty()) return {};
  return r;
}

Rect Rect::Union(const Rect& other) const {
  // An empty rect is ignored rather than stretching the union toward it.
  if (IsEmpty()) return other;
  if (other.IsEmpty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

Colour Surface::GetPixel(int x, int y) const {
  // Points outside the surface read as 0xFFFFFFFF, and writes there are ignored. Bytes are stored
  // in blue, green, red order.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
  const uint8_t* p = Row(y) + x * 3;
  return Rgb(p[2], p[1], p[0]);
}

void Surface::SetPixel(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = Row(y) + x * 3;
  p[0] = BlueOf(colour);
  p[1] = GreenOf(colour);
  p[2] = RedOf(colour);
}

void Surface::Fill(const Rect& rect, Colour colour) {
  const Rect r = rect.Intersect(Bounds());
  if (r.IsEmpty()) return;
  for (int y = r.top; y < r.bottom; ++y) {
    uint8_t* p = Row(y) + r.left * 3;
    for (int x = r.left; x < r.right; ++x, p += 3) {
      p[0] = BlueOf(colour);
      p[1] = GreenOf(colour);
      p[2] = RedOf(colour);
    }
  }
}

void Surface::CopyFrom(const Surface& source, Point from, Point to, Size size) {
  // Clip the destination rectangle against both surfaces, keeping the
  // source offset in step.
  int sx = from.x, sy = from.y, dx = to.x, dy = to.y, w = size.width, h = size.height;
  // Example: a source at (-2, 0) with width 10 moves the destination right by 2 and leaves width
  // 8, so the same pixels still line up.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  // The width and height are then cut to what both surfaces have left past the offsets.
  w = std::min({w, source.width_ - sx, width_ - dx});
  h = std::min({h, source.height_ - sy, height_ - dy});
  if (w <= 0 || h <= 0) return;
  const size_t rowBytes = size_t(w) * 3;
  // A copy within one surface goes through a buffer, so overlapping rows are not read after they
  // have been overwritten.
  if (&source == this) {
    std::vector<uint8_t> copy(rowBytes * size_t(h));
    for (int y = 0; y < h; ++y) std::memcpy(&copy[rowBytes * y], source.Row(sy + y) + sx * 3, rowBytes);
    for (int y = 0; y < h; ++y) std::memcpy(Row(dy + y) + dx * 3, &copy[rowBytes * y], rowBytes);
    return;
  }
  for (int y = 0; y < h; ++y) std::memcpy(Row(dy + y) + dx * 3, source.Row(sy + y) + sx * 3, rowBytes);
}

void Surface::FrameRect(const Rect& rect, Colour colour) {
  if (rect.IsEmpty()) return;
  // Each edge is one pixel wide. Fill clips each edge against the surface, so a rect partly
  // outside still draws its visible edges.
  Fill({rect.left, rect.top, rect.right, rect.top + 1}, colour);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
  Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
  Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

}  // namespace corvane::platform
