#pragma once
// A push button (visible or hidden); clicking it sends BN_CLICKED to the dialog.

#include "portable/ui/controls/standard_control.h"

namespace corvane::platform::portable {

class ButtonControl final : public StandardControl {
 public:
  using StandardControl::StandardControl;
  void Draw(Surface& target, bool focused, bool enabled) override;
  void OnMouse(uint32_t message, uintptr_t keys, Point point) override;
  void OnChar(uint8_t character) override;
  intptr_t OnMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Click();

 private:
  bool pressed_ = false;
  bool tracking_ = false;
};

}  // namespace corvane::platform::portable
