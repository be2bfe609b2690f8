#pragma once
// The lines with which the filters draw grooves and frames. Every line steps
// along its major axis from the start towards the end, end excluded and only
// forwards (an end before the start draws nothing). With dx = x1 - x0 and
// dy = y1 - y0 the line is x-major when |dy| < |dx|, and the pixel of step k
// lies at y0 + (2 dy k / dx) / 2 (each division truncated towards zero);
// otherwise y-major, likewise with the axes swapped. "Above" is the pixel at
// y - 1 of an x-major line and x - 1 of a y-major one; "below" is +1.

#include "corvane/platform/surface.h"

namespace corvane::kit {

inline constexpr platform::Colour kGrooveDark = platform::Rgb(82, 6, 6);
inline constexpr platform::Colour kGrooveMiddle = platform::Rgb(179, 171, 160);
inline constexpr platform::Colour kGrooveLight = platform::Rgb(255, 244, 227);
inline constexpr platform::Colour kEtchedShade = platform::Rgb(120, 124, 128);
inline constexpr platform::Colour kEtchedLight = platform::Rgb(255, 255, 255);

// Three pixels per step: above dark red, on the line grey-beige, below light
// beige. Slider tracks and the two-dimensional pad's frame.
void GrooveLine(platform::Surface& target, int x0, int y0, int x1, int y1);
// Two pixels per step: on the line grey, below white. Group frames.
void EtchedLine(platform::Surface& target, int x0, int y0, int x1, int y1);
// Two pixels per step: sunken (raised false) black on the line and light
// beige below; raised the other way round.
void BevelLine(platform::Surface& target, int x0, int y0, int x1, int y1, bool raised);
// A sunken two-pixel frame around the rectangle (colour swatches).
void SunkenFrame(platform::Surface& target, int left, int top, int right, int bottom);

}  // namespace corvane::kit
