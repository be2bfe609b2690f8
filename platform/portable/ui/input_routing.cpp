/*
 * Decides, for each raw input record, which window receives which message. Mouse input goes to a
 * control with an open popup, else to the window holding the capture, else to whatever lies under
 * the point; wheel input goes to the open popup or an enabled control under the mouse; keys go to
 * the open popup, else to the active dialog's focused child or the dialog itself. Callers peek
 * with `commit` false and take with it true; only the taking call updates the last-click record
 * that double-click detection compares against.
 */
#include "portable/ui/input_routing.h"

#include <cstdlib>

#include "portable/ui/controls/standard_control.h"

namespace corvane::platform::portable {
namespace {

bool IsButtonDown(uint32_t message) {
  return message == kWmLButtonDown || message == kWmRButtonDown || message == kWmMButtonDown ||
         message == kWmXButtonDown;
}

// WM_xBUTTONDOWN -> WM_xBUTTONDBLCLK (each double-click number is the down's + 2).
uint32_t DoubleClickOf(uint32_t down) { return down + 2; }

bool IsDisabled(WindowTree& tree, WindowObject* window) {
  // Climbs parent links until Find returns null, so a disabled ancestor, such as a dialog disabled
  // by a modal one, makes all its descendants disabled.
  for (WindowObject* w = window; w != nullptr; w = tree.Find(w->parent)) {
    if (!w->enabled) return true;
  }
  return false;
}

Point ClientPoint(WindowTree& tree, WindowObject& window, Point screen) {
  Point origin = tree.ClientOriginOnScreen(window);
  return {screen.x - origin.x, screen.y - origin.y};
}

RoutedInput RouteMouse(const RawInput& raw, bool commit) {
  UiState& ui = Ui();
  WindowTree& tree = ui.tree;
  RoutedInput routed;

  // A popup or capture target wins even outside its client area and is never checked for being
  // disabled; only hit-tested windows are.
  WindowObject* target = tree.Find(ui.popupControl);
  if (target == nullptr) target = tree.Find(ui.capture);
  if (target == nullptr) {
    HitResult hit = tree.WindowAt(raw.screen);
    // Nowhere or on a frame: the default outcome, Drop, is returned.
    if (hit.window == nullptr || !hit.inClient) return routed;
    WindowObject* top = tree.TopLevelOf(hit.window->handle);
    routed.under = hit.window->handle;
    routed.dialog = top != nullptr ? top->handle : nullptr;
    if (IsDisabled(tree, hit.window)) {
      routed.outcome = RoutedInput::Outcome::HitError;
      // The mouse message travels in the id so DeliverInput can put it in the high word of
      // WM_SETCURSOR's lparam.
      routed.message = {routed.dialog, raw.message, 0, 0};
      return routed;
    }
    target = hit.window;
  } else {
    routed.under = target->handle;
    WindowObject* top = tree.TopLevelOf(target->handle);
    routed.dialog = top != nullptr ? top->handle : nullptr;
  }

  uint32_t message = raw.message;
  if (IsButtonDown(message)) {
    LastClick& last = ui.lastClick;
    // Example: a left press at time 1000 at (10,10), then another at 1400 at (12,9) on the same
    // window: 400 <= 500, dx 2, dy 1, so the second becomes a double click. The time difference is
    // unsigned, so a clock that went backwards gives a huge value and no double click.
    bool isDouble = last.valid && last.window == target->handle && last.message == message &&
                    last.xButton == raw.xButton && raw.time - last.time <= kDoubleClickTime &&
                    std::abs(raw.screen.x - last.screen.x) <= kDoubleClickDistance &&
                    std::abs(raw.screen.y - last.screen.y) <= kDoubleClickDistance;
    if (isDouble) message = DoubleClickOf(message);
    if (commit) {
      // A double click starts a new pair: the third press is a plain press again.
      last = isDouble ? LastClick{} : LastClick{target->handle, message, raw.xButton, raw.time, raw.screen, true};
    }
  }
  Point local = ClientPoint(tree, *target, raw.screen);
  uintptr_t wparam = raw.keys;
  // Key flags stay in the low bits and the X button number goes in the high word, e.g. X2 gives
  // keys | (2 << 16).
  if (raw.xButton != 0) wparam |= uintptr_t(raw.xButton) << 16;
  routed.outcome = RoutedInput::Outcome::Deliver;
  // Coordinates are relative to the target's client origin, so they can be negative for a captured
  // or popup target with the pointer outside it.
  routed.message = {target->handle, message, wparam, PackPoint(local.x, local.y)};
  return routed;
}

}  // namespace

WindowObject* ActiveDialog() {
  UiState& ui = Ui();
  // Innermost first; a dialog that has called EndDialog but not yet left its loop is skipped so it
  // no longer takes the keyboard.
  for (auto it = ui.modalStack.rbegin(); it != ui.modalStack.rend(); ++it) {
    WindowObject* dialog = ui.tree.Find(*it);
    if (dialog != nullptr && !dialog->ended) return dialog;
  }
  return nullptr;
}

RoutedInput RouteInput(const RawInput& raw, bool commit) {
  if (raw.kind == RawInput::Kind::Mouse) return RouteMouse(raw, commit);

  UiState& ui = Ui();
  RoutedInput routed;
  WindowObject* target = ui.tree.Find(ui.popupControl);
  if (raw.kind == RawInput::Kind::Wheel) {
    // The wheel scrolls an open list, or a list box under the mouse.
    if (target == nullptr) {
      HitResult hit = ui.tree.WindowAt(raw.screen);
      // Wheel over a dialog's background, a disabled control or nothing is dropped.
      if (hit.window == nullptr || hit.window->role != WindowRole::Control) return routed;
      if (IsDisabled(ui.tree, hit.window)) return routed;
      target = hit.window;
    }
    routed.outcome = RoutedInput::Outcome::Deliver;
    // Message id 0 with the notch count in lparam; DeliverInput reads only lparam for wheel input.
    routed.message = {target->handle, 0, 0, raw.wheel};
    return routed;
  }
  WindowObject* dialog = ActiveDialog();
  if (target == nullptr && dialog != nullptr) {
    // The focus counts only when it is a direct child of that dialog; otherwise the dialog itself
    // gets the key.
    target = ui.tree.Find(dialog->focus);
    if (target == nullptr || target->parent != dialog->handle) target = dialog;
  }
  if (target == nullptr) return routed;
  uint32_t message = raw.kind == RawInput::Kind::KeyDown ? kWmKeyDown
                     : raw.kind == RawInput::Kind::KeyUp ? kWmKeyUp
                                                          : kWmChar;
  routed.outcome = RoutedInput::Outcome::Deliver;
  routed.dialog = dialog != nullptr ? dialog->handle : nullptr;
  routed.message = {target->handle, message, raw.code, 1};
  return routed;
}

}  // namespace corvane::platform::portable
