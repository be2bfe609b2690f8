#pragma once
// The 32 x 32 icons of message boxes, drawn smooth: a red disc with a white
// cross, a yellow triangle with an exclamation mark, blue discs with "i" and "?".

#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::platform::portable {

inline constexpr int kMessageIconSize = 32;

void DrawMessageIcon(Surface& surface, Point at, MessageIcon icon);

}  // namespace corvane::platform::portable
