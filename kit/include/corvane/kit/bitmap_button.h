#pragma once
// The picture push button every dialog uses for its commands: a picture (and
// a second one while pressed, or the same picture moved one pixel down and
// right), an optional caption beside it, and a command posted when the user
// releases the mouse over it after pressing it there. A button without a
// picture is an invisible hover area whose only effect is its hint.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "corvane/kit/control.h"
#include "corvane/kit/skin_bitmap.h"

namespace corvane::kit {

class BitmapButton : public Control {
 public:
  static constexpr size_t kMaxCaptionLength = 59;
  enum PressState : int { kIdle = 0, kHeld = 1, kClicked = 3 };

  // `area` gives the origin (its top-left); with a normal picture the area is
  // the picture's size. Picture id 0: none. With both ids equal the area grows
  // by a pixel each way and the pressed look is the normal picture moved one
  // pixel right and down. The caption rectangle is `captionPlace` (x offset,
  // y offset, width, height) from the origin.
  BitmapButton(DialogContext& context, platform::Rect area, uint32_t normalId, uint32_t pressedId, int32_t command,
               std::string_view hint, std::string_view caption = {}, platform::Rect captionPlace = {});
  ~BitmapButton() override;

  bool HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void Draw(platform::Surface& surface) override;

  const platform::Rect& Area() const { return area_; }
  const platform::Rect& CaptionRect() const { return captionRect_; }
  int PressOffset() const { return pressOffset_; }
  int State() const { return state_; }

 private:
  bool Inside(intptr_t lparam) const;
  // The pressed or released look, composed off-screen and copied at once.
  void DrawPressed(bool pressed);
  void DrawCaption(platform::Surface& surface);

  std::unique_ptr<SkinBitmap> normal_;
  std::unique_ptr<SkinBitmap> pressed_;
  int state_ = kIdle;
  platform::Point origin_;
  platform::Rect area_;
  std::string caption_;
  platform::Rect captionRect_;
  int pressOffset_ = 0;
};

}  // namespace corvane::kit
