/*
 * Turns synthetic mouse, wheel, key and character events into RawInput records, stamps each with
 * Now() and appends it to the shared input queue in UiState. Button and Shift/Control events first
 * update the held-button mask and modifier flags kept in UiState, and KeyFlags reads them back, so
 * each record carries what is held at the moment it is injected. The order of injection therefore
 * matters: a Shift down injected before a click makes that click carry kMkShift.
 */
#include "portable/ui/input_injection.h"

#include "corvane/platform/window.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform::portable {
namespace {

constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkControl = 0x11;

uintptr_t ButtonFlag(uint32_t message, uint16_t xButton) {
  switch (message) {
    case kWmLButtonDown:
    case kWmLButtonUp:
      return kMkLButton;
    case kWmRButtonDown:
    case kWmRButtonUp:
      return kMkRButton;
    case kWmMButtonDown:
    case kWmMButtonUp:
      return kMkMButton;
    default:
      // Everything other than the left, right and middle messages lands here; an xButton other
      // than kXButton2, including 0, counts as X button 1.
      return xButton == kXButton2 ? kMkXButton2 : kMkXButton1;
  }
}

bool IsDown(uint32_t message) {
  return message == kWmLButtonDown || message == kWmRButtonDown || message == kWmMButtonDown ||
         message == kWmXButtonDown;
}

uintptr_t KeyFlags() {
  UiState& ui = Ui();
  return ui.buttonsDown | (ui.shiftHeld ? kMkShift : 0) | (ui.controlHeld ? kMkControl : 0);
}

RawInput MouseInput(Point screen, uint32_t message) {
  RawInput raw;
  raw.kind = RawInput::Kind::Mouse;
  raw.message = message;
  raw.screen = screen;
  raw.time = Now();
  return raw;
}

}  // namespace

void InjectMouseButton(Point screen, uint32_t message, uint16_t xButton) {
  UiState& ui = Ui();
  uintptr_t flag = ButtonFlag(message, xButton);
  // The mask changes before KeyFlags runs, so a press carries its own button in `keys` and the
  // matching release no longer does.
  if (IsDown(message)) {
    ui.buttonsDown |= flag;
  } else {
    ui.buttonsDown &= ~flag;
  }
  RawInput raw = MouseInput(screen, message);
  // Only X button messages keep the button number, so routing's double-click match and wparam high
  // word see 0 for the other buttons.
  raw.xButton = (message == kWmXButtonDown || message == kWmXButtonUp) ? xButton : 0;
  raw.keys = KeyFlags();
  ui.input.push_back(raw);
}

void InjectMouseMove(Point screen) {
  RawInput raw = MouseInput(screen, kWmMouseMove);
  raw.keys = KeyFlags();
  Ui().input.push_back(raw);
}

void InjectWheel(Point screen, int notches) {
  // The wheel record keeps the screen point so routing can find the list box under the mouse;
  // routing reads the kind and `wheel`, not the message.
  RawInput raw = MouseInput(screen, 0);
  raw.kind = RawInput::Kind::Wheel;
  raw.wheel = notches;
  raw.keys = KeyFlags();
  Ui().input.push_back(raw);
}

void InjectKey(uint32_t virtualKey, bool down) {
  UiState& ui = Ui();
  // Updated before KeyFlags, so the Shift-down record already carries kMkShift and the Shift-up
  // record does not.
  if (virtualKey == kVkShift) ui.shiftHeld = down;
  if (virtualKey == kVkControl) ui.controlHeld = down;
  RawInput raw;
  raw.kind = down ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp;
  raw.code = virtualKey;
  raw.keys = KeyFlags();
  raw.time = Now();
  ui.input.push_back(raw);
}

void InjectCharacter(uint8_t character) {
  RawInput raw;
  raw.kind = RawInput::Kind::Char;
  raw.code = character;
  raw.keys = KeyFlags();
  raw.time = Now();
  Ui().input.push_back(raw);
}

Point ScriptPointToScreen(Point client) {
  UiState& ui = Ui();
  // Walks the modal stack from its front, so points are taken relative to the first modal dialog
  // still in the tree; with none the point is returned as a screen point.
  for (Window handle : ui.modalStack) {
    if (WindowObject* dialog = ui.tree.Find(handle)) {
      Point origin = ui.tree.ClientOriginOnScreen(*dialog);
      return {origin.x + client.x, origin.y + client.y};
    }
  }
  return client;
}

}  // namespace corvane::platform::portable
