/*
 * Draws the message-box icons into a surface at a given point, each built from layered shapes
 * described as inside-tests on continuous coordinates. PaintShape supersamples every pixel of the
 * kMessageIconSize square on a 4 by 4 grid, turns the number of hits into an alpha and blends the
 * colour over what the surface already holds, so later layers cover earlier ones. InDisc,
 * NearSegment and Disc supply the geometry that DrawMessageIcon combines for each icon.
 */
#include "portable/ui/message_icons.h"

#include <cmath>
#include <functional>

namespace corvane::platform::portable {
namespace {

constexpr int kSamples = 4;  // per axis, for smooth edges

// Paints `colour` where `inside` holds, blending the edge by coverage.
void PaintShape(Surface& surface, Point at, Colour colour, const std::function<bool(double, double)>& inside) {
  for (int y = 0; y < kMessageIconSize; ++y) {
    for (int x = 0; x < kMessageIconSize; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of sub-cells: with 4 per axis the offsets are 0.125, 0.375,
          // 0.625 and 0.875 of the pixel.
          if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++covered;
        }
      }
      if (covered == 0) continue;
      // Coverage becomes alpha: 8 of 16 samples gives 8 * 255 / 16 = 127, and a fully covered
      // pixel gives 255, which paints the colour outright.
      int a = covered * 255 / (kSamples * kSamples);
      Colour under = surface.GetPixel(at.x + x, at.y + y);
      if (under == 0xFFFFFFFF) continue;
      // Per-channel linear blend; the +127 rounds the division by 255 to nearest, and with a = 255
      // the result is exactly c.
      auto mix = [a](uint8_t u, uint8_t c) { return uint8_t((u * (255 - a) + c * a + 127) / 255); };
      surface.SetPixel(at.x + x, at.y + y,
                       Rgb(mix(RedOf(under), RedOf(colour)), mix(GreenOf(under), GreenOf(colour)),
                           mix(BlueOf(under), BlueOf(colour))));
    }
  }
}

bool InDisc(double x, double y, double cx, double cy, double r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

bool NearSegment(double x, double y, double x0, double y0, double x1, double y1, double half) {
  double dx = x1 - x0, dy = y1 - y0;
  // t is the point's projection onto the segment as a fraction of its length; the two ends must
  // differ or the divisor is zero.
  double t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
  // Clamping to [0, 1] measures the distance to the nearer end for points beyond the segment,
  // which gives the strokes round caps.
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  double px = x0 + t * dx - x, py = y0 + t * dy - y;
  return px * px + py * py <= half * half;
}

void Disc(Surface& s, Point at, Colour body) {
  // A grey disc shifted 0.8 right and down, painted first, shows only at the lower right of the
  // body disc as a shadow.
  PaintShape(s, at, Rgb(90, 90, 90), [](double x, double y) { return InDisc(x, y, 16.8, 16.8, 14.6); });
  PaintShape(s, at, body, [](double x, double y) { return InDisc(x, y, 16, 16, 14.5); });
}

}  // namespace

void DrawMessageIcon(Surface& surface, Point at, MessageIcon icon) {
  const Colour white = Rgb(255, 255, 255);
  switch (icon) {
    case MessageIcon::None:
      return;
    case MessageIcon::Error:
      Disc(surface, at, Rgb(204, 32, 32));
      PaintShape(surface, at, white, [](double x, double y) {
        return NearSegment(x, y, 10.5, 10.5, 21.5, 21.5, 2.2) || NearSegment(x, y, 21.5, 10.5, 10.5, 21.5, 2.2);
      });
      return;
    case MessageIcon::Warning:
      PaintShape(surface, at, Rgb(120, 96, 0), [](double x, double y) {
        // The outer triangle starts at y = 3 and widens by 0.56 per row plus 1.2; the fill starts
        // at 4.5 without the extra 1.2, leaving a dark border around it.
        return y >= 3 && y <= 30 && std::abs(x - 16) <= (y - 3) * 0.56 + 1.2;
      });
      PaintShape(surface, at, Rgb(250, 212, 40), [](double x, double y) {
        return y >= 4.5 && y <= 29 && std::abs(x - 16) <= (y - 4.5) * 0.56;
      });
      PaintShape(surface, at, Rgb(0, 0, 0), [](double x, double y) {
        return NearSegment(x, y, 16, 11.5, 16, 20.5, 1.7) || InDisc(x, y, 16, 25, 1.9);
      });
      return;
    case MessageIcon::Information:
      Disc(surface, at, Rgb(32, 84, 196));
      PaintShape(surface, at, white, [](double x, double y) {
        return InDisc(x, y, 16, 9.5, 2.3) || NearSegment(x, y, 16, 14.5, 16, 24.5, 2.0) ||
               NearSegment(x, y, 13, 14.5, 16, 14.5, 1.0) || NearSegment(x, y, 12.5, 25, 19.5, 25, 1.0);
      });
      return;
    case MessageIcon::Question:
      Disc(surface, at, Rgb(32, 84, 196));
      PaintShape(surface, at, white, [](double x, double y) {
        // The hook: an arc over the top, then a stem down to the dot.
        double dx = x - 16, dy = y - 12.5;
        double r = std::sqrt(dx * dx + dy * dy);
        // A ring of radius 4.6 and half-width 1.8 around (16, 12.5) with its lower-left quadrant
        // removed; the right side curves down to the bottom of the ring, near where the stem
        // starts at (16, 17).
        bool arc = std::abs(r - 4.6) <= 1.8 && !(dx < 0 && dy > 0);
        return arc || NearSegment(x, y, 16, 17, 16, 20, 1.8) || InDisc(x, y, 16, 24.5, 2.0);
      });
      return;
  }
}

}  // namespace corvane::platform::portable
