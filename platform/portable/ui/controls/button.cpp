// Push buttons: the hidden button of the dialogs (clicked by the program to
// take the focus) and the visible buttons of message boxes and choosers.
#include "portable/ui/controls/button.h"

#include "portable/ui/classic_look.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/ui_state.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {
namespace {

// Insets all four edges by `by` pixels: one for the dark default/focus frame, three for the focus
// rectangle inside the bevel.
Rect Shrink(const Rect& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

void ButtonControl::Draw(Surface& target, bool focused, bool enabled) {
  WindowObject* window = Object();
  if (window == nullptr) return;
  Rect r = target.Bounds();
  target.Fill(r, classic::kFace);
  // A default push button, or the focused button, gets a dark outer frame, and the bevel is drawn
  // one pixel inside it.
  bool isDefault = (window->style & styles::kButtonTypeMask) == styles::kBsDefPushButton;
  if (isDefault || focused) {
    target.FrameRect(r, classic::kText);
    r = Shrink(r, 1);
  }
  classic::ButtonEdge(target, r, pressed_);
  FontSpec font = Font();
  Size text = target.MeasureText(window->text, font);
  // While pressed, the caption moves one pixel right and down to match the pushed-in bevel.
  int shift = pressed_ ? 1 : 0;
  int x = r.left + (r.Width() - text.width) / 2 + shift;
  int y = r.top + (r.Height() - text.height) / 2 + shift;
  // Disabled captions are drawn twice, a highlight copy one pixel down-right under the
  // shadow-coloured one, giving an etched look.
  if (!enabled) target.WriteText(x + 1, y + 1, window->text, font, classic::kHighlight);
  target.WriteText(x, y, window->text, font, enabled ? classic::kText : classic::kShadow);
  if (focused) classic::FocusRect(target, Shrink(r, 3));
}

void ButtonControl::OnMouse(uint32_t message, uintptr_t, Point point) {
  WindowObject* window = Object();
  if (window == nullptr) return;
  // The point is in client coordinates, so it is tested against a rectangle at the origin with the
  // window's size.
  bool inside = Rect{0, 0, window->rect.Width(), window->rect.Height()}.Contains(point);
  switch (message) {
    case kWmLButtonDown:
    case kWmLButtonDblClk:
      if (WindowObject* dialog = Ui().tree.Find(window->parent)) MoveFocus(*dialog, Self());
      // Capture keeps moves and the release coming here after the pointer leaves the button.
      Ui().capture = Self();
      tracking_ = true;
      pressed_ = true;
      Changed();
      break;
    case kWmMouseMove:
      // Dragging off the button raises it, and dragging back on presses it again; it redraws only
      // on a change.
      if (tracking_ && pressed_ != inside) {
        pressed_ = inside;
        Changed();
      }
      break;
    case kWmLButtonUp:
      if (!tracking_) break;
      tracking_ = false;
      if (Ui().capture == Self()) Ui().capture = nullptr;
      pressed_ = false;
      Changed();
      // Releasing outside the button cancels the click.
      if (inside) Click();
      break;
    default:
      break;
  }
}

void ButtonControl::OnChar(uint8_t character) {
  if (character == ' ') Click();
}

intptr_t ButtonControl::OnMessage(uint32_t message, uintptr_t, intptr_t) {
  if (message == styles::kBmClick) Click();
  return 0;
}

void ButtonControl::Click() { Notify(kButtonClicked); }

}  // namespace corvane::platform::portable
