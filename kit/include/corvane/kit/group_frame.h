#pragma once
// An etched frame around a group of controls, with its caption set into a gap
// of the top edge. Created not enabled (it takes no mouse input); a dialog
// that enables it turns it into a hover area: no gap and no caption, and the
// caption becomes the hint shown while the mouse is over it.

#include <string_view>

#include "corvane/kit/control.h"

namespace corvane::kit {

class GroupFrame : public Control {
 public:
  GroupFrame(DialogContext& context, platform::Rect frame, std::string_view caption);

  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Draw(platform::Surface& surface) override;

  const platform::Rect& Frame() const { return frame_; }
  // The gap in the top edge as offsets from the left edge, as last drawn
  // (both the frame's width when there is no gap).
  int GapStart() const { return gapStart_; }
  int GapEnd() const { return gapEnd_; }

 private:
  platform::Rect frame_;
  int gapStart_ = 0;
  int gapEnd_ = 0;
};

}  // namespace corvane::kit
