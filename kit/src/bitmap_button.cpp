#include "corvane/kit/bitmap_button.h"

#include "corvane/kit/compose.h"
#include "held_window_surface.h"

namespace corvane::kit {

namespace {

std::unique_ptr<SkinBitmap> LoadPicture(const DialogContext& context, uint32_t id) {
  if (id == 0 || context.instance == nullptr) return nullptr;
  return std::make_unique<SkinBitmap>(*context.instance, id);
}

// A double click arrives instead of the second press of two quick clicks; a
// button takes it as a press, so every click counts.
bool IsLeftPress(uint32_t message) {
  return message == platform::kWmLButtonDown || message == platform::kWmLButtonDblClk;
}

}  // namespace

BitmapButton::BitmapButton(DialogContext& context, platform::Rect area, uint32_t normalId, uint32_t pressedId,
                           int32_t command, std::string_view hint, std::string_view caption,
                           platform::Rect captionPlace)
    : Control(context, hint),
      normal_(LoadPicture(context, normalId)),
      pressed_(LoadPicture(context, pressedId)),
      origin_{area.left, area.top},
      area_(area),
      caption_(caption.substr(0, kMaxCaptionLength)) {
  const int captionLeft = area.left + captionPlace.left, captionTop = area.top + captionPlace.top;
  captionRect_ = {captionLeft, captionTop, captionLeft + captionPlace.right, captionTop + captionPlace.bottom};
  if (normal_ != nullptr) {
    area_.right = area_.left + normal_->Width();
    area_.bottom = area_.top + normal_->Height();
  }
  if (normalId == pressedId) {
    ++area_.right;
    ++area_.bottom;
    pressOffset_ = 1;
  }
  SetCommand(command);
}

BitmapButton::~BitmapButton() = default;

bool BitmapButton::Inside(intptr_t lparam) const {
  // Strictly inside: the area's edge pixels do not count.
  const int x = platform::PointX(lparam), y = platform::PointY(lparam);
  return x > area_.left && x < area_.right && y > area_.top && y < area_.bottom;
}

bool BitmapButton::HandleMouse(platform::Window, uint32_t message, uintptr_t, intptr_t lparam) {
  const bool inside = Inside(lparam);
  if (message == platform::kWmMouseMove) {
    if (inside) {
      ShowHint(true);
    } else {
      if (state_ == kHeld) DrawPressed(false);
      state_ = kIdle;
      ShowHint(false);
    }
    return false;
  }
  if (IsLeftPress(message)) {
    if (inside) {
      DrawPressed(true);
      state_ = kHeld;
    }
    return false;
  }
  if (message == platform::kWmLButtonUp) {
    if (state_ != kHeld) {
      state_ = kIdle;
      return false;
    }
    DrawPressed(false);
    // A release away from the button (no move reported in between) is a
    // press that left it: nothing is posted.
    if (!inside) {
      state_ = kIdle;
      return false;
    }
    PostCommand();
    state_ = kClicked;
    return true;
  }
  return false;
}

void BitmapButton::Draw(platform::Surface& surface) {
  if (IsVisible()) {
    if (normal_ != nullptr) normal_->DrawKeyed(surface, origin_.x, origin_.y);
    DrawCaption(surface);
    return;
  }
  TileBackground(Context(), surface, area_);
  // A hidden button's caption goes with it.
  TileBackground(Context(), surface, captionRect_);
}

void BitmapButton::DrawPressed(bool pressed) {
  // Only a button with both pictures has a pressed look; one without any is
  // a hover area and draws nothing at all.
  if (normal_ == nullptr || pressed_ == nullptr || !IsVisible()) return;
  HeldWindowSurface held(Context(), HeldWindowSurface::Take::WhenNoneIsCurrent);
  platform::Surface* window = held.Get();
  if (window == nullptr) return;
  platform::Surface& composed = ComposeSurface(Context(), *window);
  TileBackground(Context(), composed, area_);
  if (pressed) {
    pressed_->DrawKeyed(composed, origin_.x, origin_.y, pressOffset_, pressOffset_);
  } else {
    normal_->DrawKeyed(composed, origin_.x, origin_.y);
  }
  PresentComposed(Context(), *window, area_);
  DrawCaption(*window);
}

void BitmapButton::DrawCaption(platform::Surface& surface) {
  if (caption_.empty()) return;
  platform::Surface& composed = ComposeSurface(Context(), surface);
  TileBackground(Context(), composed, captionRect_);
  WriteKitText(Context(), composed, captionRect_.left, captionRect_.top, caption_);
  PresentComposed(Context(), surface, captionRect_);
}

}  // namespace corvane::kit
