/*
 * The base control holds only its Window handle and looks up its WindowObject in the UI tree on
 * every call. So after the window is gone, each helper does nothing or returns a default. Notify
 * puts the code in the high word of wparam and the id in the low word, e.g. code 1, id 0x65 gives
 * 0x10065.
 */
#include "portable/ui/controls/standard_control.h"

#include "portable/ui/message_dispatch.h"
#include "portable/ui/painting.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform::portable {

WindowObject* StandardControl::Object() const { return Ui().tree.Find(self_); }

void StandardControl::Notify(uint16_t code) const {
  WindowObject* window = Object();
  if (window == nullptr) return;
  SendTo(window->parent, kWmCommand, uintptr_t(code) << 16 | uint16_t(window->id),
         reinterpret_cast<intptr_t>(self_));
}

void StandardControl::Changed() const {
  if (WindowObject* window = Object()) RequestPresent(*window);
}

FontSpec StandardControl::Font() const {
  WindowObject* window = Object();
  return window != nullptr ? window->font : FontSpec{};
}

bool StandardControl::HasFocus() const {
  WindowObject* window = Object();
  if (window == nullptr) return false;
  WindowObject* parent = Ui().tree.Find(window->parent);
  // The control has focus when its parent's focus field names this control.
  return parent != nullptr && parent->focus == self_;
}

}  // namespace corvane::platform::portable
