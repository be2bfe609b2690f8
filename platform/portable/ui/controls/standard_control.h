#pragma once
// Base of the standard controls the portable platform draws itself (combo
// boxes, edit fields, buttons, static text, list boxes). A control lives in a
// WindowObject of the tree and is drawn above its dialog's window surface.

#include <cstdint>
#include <string>
#include <string_view>

#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::platform::portable {

struct WindowObject;

class StandardControl {
 public:
  explicit StandardControl(Window self) : self_(self) {}
  virtual ~StandardControl() = default;
  StandardControl(const StandardControl&) = delete;
  StandardControl& operator=(const StandardControl&) = delete;

  Window Self() const { return self_; }

  // Draws the control into `target`, a surface of the control's size.
  virtual void Draw(Surface& target, bool focused, bool enabled) = 0;
  // Mouse messages at control client coordinates (outside the control while
  // it holds the mouse capture or has its popup open).
  virtual void OnMouse(uint32_t /*message*/, uintptr_t /*keys*/, Point /*point*/) {}
  virtual void OnWheel(int /*notches*/) {}
  virtual void OnKeyDown(uint32_t /*virtualKey*/) {}
  virtual void OnChar(uint8_t /*character*/) {}
  virtual void OnFocus(bool /*gained*/) {}
  virtual bool TakesFocus() const { return true; }
  // Enter and Escape go to the control instead of the dialog (an open list).
  virtual bool WantsDialogKeys() const { return false; }
  virtual std::string Text() const { return {}; }
  virtual void SetText(std::string_view /*text*/) {}
  // Messages sent to the control with SendWindowMessage.
  virtual intptr_t OnMessage(uint32_t /*message*/, uintptr_t /*wparam*/, intptr_t /*lparam*/) {
    return 0;
  }
  // A control with an open popup receives all mouse and keyboard input.
  virtual bool HasOpenPopup() const { return false; }
  virtual void CancelPopup() {}
  // The height the control takes when moved or created with `requested`
  // (combo boxes keep their closed height and remember the rest for the list).
  virtual int HeightFor(int requested) { return requested; }
  // Where the screen's shapes of the control change (the arrow or the caret).
  virtual bool UsesTextCursor(Point /*point*/) const { return false; }

 protected:
  WindowObject* Object() const;
  // WM_COMMAND (code, id) sent to the dialog, as Windows controls notify.
  void Notify(uint16_t code) const;
  // The control's look changed: show it at the next opportunity.
  void Changed() const;
  FontSpec Font() const;
  bool HasFocus() const;

 private:
  Window self_;
};

}  // namespace corvane::platform::portable
