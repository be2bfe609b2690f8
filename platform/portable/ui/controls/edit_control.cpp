/*
 * An edit control built on an EditBox: it paints the field background and the sunken edge when
 * bordered, and hands mouse, key, character and focus messages to the box. Every handler asks for
 * a redraw, and kEditChange goes to the parent only when the box reports that the text changed. A
 * left press moves focus through the parent dialog and takes the mouse capture until the button
 * goes up, so moves outside the control keep extending the selection.
 */
#include "portable/ui/controls/edit_control.h"

#include "portable/ui/classic_look.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/ui_state.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {
namespace {

bool HasEdge(const WindowObject& window) {
  return (window.style & styles::kBorder) || (window.exStyle & styles::kExClientEdge);
}

}  // namespace

Rect EditControl::TextArea() const {
  WindowObject* window = Object();
  if (window == nullptr) return {};
  int inset = HasEdge(*window) ? 3 : 1;
  // The inset is 3 pixels with an edge and 1 without, and the text band sits one pixel higher and
  // taller than the inset. Example: a bordered 100x24 window gives {3, 2, 97, 22}.
  return {inset, inset - 1, window->rect.Width() - inset, window->rect.Height() - inset + 1};
}

void EditControl::Draw(Surface& target, bool focused, bool enabled) {
  WindowObject* window = Object();
  if (window == nullptr) return;
  target.Fill(target.Bounds(), enabled ? classic::kField : classic::kFace);
  if (HasEdge(*window)) classic::SunkenEdge(target, target.Bounds());
  box_.Draw(target, TextArea(), Font(), focused, enabled);
}

void EditControl::OnMouse(uint32_t message, uintptr_t, Point point) {
  WindowObject* window = Object();
  if (window == nullptr) return;
  // Converted to the text area's coordinates, which are the ones EditBox::PositionAt expects.
  int x = point.x - TextArea().left;
  switch (message) {
    case kWmLButtonDown:
      if (WindowObject* dialog = Ui().tree.Find(window->parent)) MoveFocus(*dialog, Self());
      box_.Press(x, Ui().shiftDown, Font());
      Ui().capture = Self();
      dragging_ = true;
      Changed();
      break;
    case kWmLButtonDblClk:
      box_.SelectWord(x, Font());
      Changed();
      break;
    case kWmMouseMove:
      if (dragging_) {
        box_.DragTo(x, Font());
        Changed();
      }
      break;
    case kWmLButtonUp:
      dragging_ = false;
      if (Ui().capture == Self()) Ui().capture = nullptr;
      break;
    default:
      break;
  }
}

// The redraw is unconditional because caret and selection moves change the look without changing
// the text.
void EditControl::Edited(bool changed) {
  Changed();
  if (changed) Notify(kEditChange);
}

void EditControl::OnKeyDown(uint32_t virtualKey) { Edited(box_.Key(virtualKey, Ui().shiftDown)); }

void EditControl::OnChar(uint8_t character) { Edited(box_.Character(character)); }

void EditControl::OnFocus(bool gained) {
  // Like a Windows edit: arriving selects everything, leaving hides the selection.
  if (gained && !dragging_) box_.Model().SelectAll();
  Changed();
}

void EditControl::SetText(std::string_view text) {
  box_.Model().SetText(text);
  // Counts as a change even when the new text equals the old, so kEditChange is always sent.
  Edited(true);
}

}  // namespace corvane::platform::portable
