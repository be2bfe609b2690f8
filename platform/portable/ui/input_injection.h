#pragma once
// Input entering the queue as a user gives it (from the script, a test or
// the SDL back-end), with the key flags of the buttons and keys held.

#include <cstdint>

#include "corvane/platform/surface.h"

namespace corvane::platform::portable {

// `message` is a button's WM_xBUTTONDOWN or WM_xBUTTONUP; `xButton` 1 or 2
// for the X buttons.
void InjectMouseButton(Point screen, uint32_t message, uint16_t xButton = 0);
void InjectMouseMove(Point screen);
void InjectWheel(Point screen, int notches);
void InjectKey(uint32_t virtualKey, bool down);
void InjectCharacter(uint8_t character);

// Screen point of a point in `window`'s client area.
Point ScriptPointToScreen(Point client);

}  // namespace corvane::platform::portable
