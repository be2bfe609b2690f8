#pragma once
// A one-line edit field: caret, selection, typing, Back, Delete, Home, End,
// the arrows, a length limit, and EN_CHANGE to the dialog.

#include "portable/ui/controls/edit_box.h"
#include "portable/ui/controls/standard_control.h"

namespace corvane::platform::portable {

class EditControl final : public StandardControl {
 public:
  using StandardControl::StandardControl;
  void Draw(Surface& target, bool focused, bool enabled) override;
  void OnMouse(uint32_t message, uintptr_t keys, Point point) override;
  void OnKeyDown(uint32_t virtualKey) override;
  void OnChar(uint8_t character) override;
  void OnFocus(bool gained) override;
  std::string Text() const override { return box_.Model().Text(); }
  void SetText(std::string_view text) override;
  bool UsesTextCursor(Point) const override { return true; }
  void LimitText(int characters) { box_.Model().SetLimit(characters); }
  EditBox& Box() { return box_; }

 private:
  Rect TextArea() const;
  void Edited(bool changed);

  EditBox box_;
  bool dragging_ = false;
};

}  // namespace corvane::platform::portable
