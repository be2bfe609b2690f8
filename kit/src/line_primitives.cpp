/*
 * Draws one-pixel lines that have a second or third tone beside them, for grooves, etched lines,
 * bevels and a sunken frame. StepLine walks the line, and each style colours the pixel on the line
 * and its neighbours across it.
 */
#include "corvane/kit/line_primitives.h"

#include <cstdint>
#include <cstdlib>

namespace corvane::kit {
namespace {

using platform::Colour;
using platform::Surface;

// Calls draw(x, y, ax, ay) for every step; (ax, ay) is the unit step towards
// "below" (perpendicular to the major axis).
template <class Draw>
void StepLine(int x0, int y0, int x1, int y1, Draw draw) {
  const int64_t dx = int64_t(x1) - x0;
  const int64_t dy = int64_t(y1) - y0;
  // Steps along the longer axis from the start up to but not including the end, so a zero or
  // negative extent draws nothing. Example: (0,0) to (4,2) gives y values 0, 0, 1, 1 for x 0 to 3.
  if (std::llabs(dy) < std::llabs(dx)) {
    for (int64_t k = 0; k < dx; ++k) draw(int(x0 + k), int(y0 + (2 * dy * k / dx) / 2), 0, 1);
  } else {
    for (int64_t k = 0; k < dy; ++k) draw(int(x0 + (2 * dx * k / dy) / 2), int(y0 + k), 1, 0);
  }
}

void ThreeTone(Surface& target, int x0, int y0, int x1, int y1, Colour above, Colour on, Colour below) {
  StepLine(x0, y0, x1, y1, [&](int x, int y, int ax, int ay) {
    target.SetPixel(x - ax, y - ay, above);
    target.SetPixel(x, y, on);
    target.SetPixel(x + ax, y + ay, below);
  });
}

void TwoTone(Surface& target, int x0, int y0, int x1, int y1, Colour on, Colour below) {
  StepLine(x0, y0, x1, y1, [&](int x, int y, int ax, int ay) {
    target.SetPixel(x, y, on);
    target.SetPixel(x + ax, y + ay, below);
  });
}

}  // namespace

void GrooveLine(Surface& target, int x0, int y0, int x1, int y1) {
  ThreeTone(target, x0, y0, x1, y1, kGrooveDark, kGrooveMiddle, kGrooveLight);
}

void EtchedLine(Surface& target, int x0, int y0, int x1, int y1) {
  TwoTone(target, x0, y0, x1, y1, kEtchedShade, kEtchedLight);
}

void BevelLine(Surface& target, int x0, int y0, int x1, int y1, bool raised) {
  const Colour black = platform::Rgb(0, 0, 0);
  if (raised) {
    // A raised line is light with black below or right of it; a sunken line swaps the two.
    TwoTone(target, x0, y0, x1, y1, kGrooveLight, black);
  } else {
    TwoTone(target, x0, y0, x1, y1, black, kGrooveLight);
  }
}

void SunkenFrame(Surface& target, int left, int top, int right, int bottom) {
  // The left and top edges lie two pixels outside the given rectangle, while the right and bottom
  // edges lie on it.
  BevelLine(target, left - 2, top - 2, left - 2, bottom + 2, false);
  BevelLine(target, left - 1, top - 2, right + 2, top - 2, false);
  BevelLine(target, right, top - 1, right, bottom + 2, true);
  BevelLine(target, left - 1, bottom, right + 1, bottom, true);
}

}  // namespace corvane::kit
