#include "corvane/kit/control.h"

#include "corvane/kit/notification.h"
#include "corvane/kit/skin_bitmap.h"
#include "held_window_surface.h"

namespace corvane::kit {

Control::Control(DialogContext& context, std::string_view hint)
    : context_(context), hint_(hint.substr(0, kMaxHintLength)) {}

Control::~Control() {
  if (context_.hintOwner == this) context_.hintOwner = nullptr;
}

void Control::Redraw() {
  if (erased_) return;
  HeldWindowSurface surface(context_, HeldWindowSurface::Take::WhenNoneIsCurrent);
  if (surface.Get() != nullptr) Draw(*surface.Get());
  if (!visible_) erased_ = true;
}

void Control::SetShown(bool show) {
  visible_ = show;
  enabled_ = show;
  if (show) erased_ = false;
  Redraw();
}

void Control::ShowHint(bool on) {
  if (hint_.empty()) return;
  DialogContext& c = context_;
  // The hint line shows one control's hint at a time. Turning a hint off
  // clears the line only while it shows that hint, so a control left in any
  // order never wipes the hint of the control now under the mouse.
  if (on == (c.hintOwner == this)) {
    hintShown_ = on;
    return;
  }
  if (c.offscreen != nullptr && !c.hintRect.IsEmpty()) {
    platform::Surface& composed = *c.offscreen;
    if (c.background != nullptr) c.background->FillTiled(composed, c.hintRect);
    if (on) composed.WriteText(c.hintRect.left, c.hintRect.top, hint_, c.normalFont, platform::Rgb(0, 0, 0));
    HeldWindowSurface surface(c, HeldWindowSurface::Take::WhenNoneIsCurrent);
    if (surface.Get() != nullptr) {
      const platform::Point corner{c.hintRect.left, c.hintRect.top};
      surface.Get()->CopyFrom(composed, corner, corner, {c.hintRect.Width(), c.hintRect.Height()});
    }
  }
  if (on) {
    if (c.hintOwner != nullptr) c.hintOwner->hintShown_ = false;
    c.hintOwner = this;
  } else {
    c.hintOwner = nullptr;
  }
  hintShown_ = on;
}

void Control::SetHint(std::string_view hint) {
  const bool shown = context_.hintOwner == this;
  if (shown) ShowHint(false);
  hint_ = std::string(hint.substr(0, kMaxHintLength));
  if (shown) ShowHint(true);
}

bool Control::HitTest(int left, int top, int right, int bottom, intptr_t lparam) {
  const int x = platform::PointX(lparam), y = platform::PointY(lparam);
  return x >= left && x <= right && y >= top && y <= bottom;
}

void Control::PostCommand() const { PostNotification(context_.window, command_); }

}  // namespace corvane::kit
