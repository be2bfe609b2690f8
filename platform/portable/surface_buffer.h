#pragma once
// Resizing a portable surface in place: a window surface keeps its identity
// when its window is resized, so a Surface& taken from BeginDraw before a
// MoveWindow stays good (its row pointers do not).

#include "corvane/platform/surface.h"

namespace corvane::platform::portable {

// Keeps the pixels that still fit at the top left and fills the rest; false
// for a surface this build did not make.
bool ResizeSurface(Surface& surface, Size size, Colour fill);

}  // namespace corvane::platform::portable
