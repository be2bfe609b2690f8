#include "showcase_controls.h"

#include "corvane/kit/line_primitives.h"
#include "showcase_layout.h"

namespace corvane::showcase {

using platform::Rect;
using platform::Surface;
using platform::Window;

namespace {

constexpr platform::Colour kBlack = platform::Rgb(0, 0, 0);

void TileBackground(const kit::DialogContext& context, Surface& surface, const Rect& area) {
  if (context.background != nullptr) context.background->FillTiled(surface, area);
}

// Copies `area` of the off-screen surface to `surface`.
void Present(const kit::DialogContext& context, Surface& surface, const Rect& area) {
  const platform::Point corner{area.left, area.top};
  surface.CopyFrom(*context.offscreen, corner, corner, {area.Width(), area.Height()});
}

}  // namespace

ColourSquare::ColourSquare(kit::DialogContext& context, Rect area, int32_t command, std::string_view hint)
    : Control(context, hint), area_(area) {
  SetCommand(command);
}

bool ColourSquare::HandleMouse(Window, uint32_t message, uintptr_t, intptr_t lparam) {
  const bool inside = HitTest(area_.left, area_.top, area_.right - 1, area_.bottom - 1, lparam);
  if (message == platform::kWmMouseMove) {
    ShowHint(inside);
    return false;
  }
  if (message != platform::kWmLButtonDown || !inside) return false;
  on_ = !on_;
  Redraw();
  PostCommand();
  return true;
}

void ColourSquare::Draw(Surface& surface) {
  ++draws;
  if (!IsVisible()) {
    TileBackground(Context(), surface, area_);
    return;
  }
  surface.Fill(area_, on_ ? kSquareOn : kSquareOff);
  surface.FrameRect(area_, kBlack);
}

PictureButton::PictureButton(kit::DialogContext& context, platform::Point origin, uint32_t pictureId,
                             int32_t command, std::string_view hint)
    : Control(context, hint),
      origin_(origin),
      picture_(std::make_unique<kit::SkinBitmap>(*context.instance, pictureId)) {
  // One pixel more each way: the pressed picture moves down and right by one.
  area_ = {origin.x, origin.y, origin.x + picture_->Width() + 1, origin.y + picture_->Height() + 1};
  SetCommand(command);
}

bool PictureButton::HandleMouse(Window, uint32_t message, uintptr_t, intptr_t lparam) {
  const bool inside = HitTest(area_.left, area_.top, area_.right - 1, area_.bottom - 1, lparam);
  switch (message) {
    case platform::kWmMouseMove:
      if (!inside && pressed_) DrawState(pressed_ = false);
      ShowHint(inside);
      return false;
    case platform::kWmLButtonDown:
      if (inside) DrawState(pressed_ = true);
      return false;
    case platform::kWmLButtonUp:
      if (!pressed_) return false;
      DrawState(pressed_ = false);
      if (inside) PostCommand();
      return inside;
    default:
      return false;
  }
}

void PictureButton::Draw(Surface& surface) {
  if (!IsVisible()) {
    TileBackground(Context(), surface, area_);
    return;
  }
  const int shift = pressed_ ? 1 : 0;
  Surface* composed = Context().offscreen;
  if (composed == nullptr) {
    picture_->DrawKeyed(surface, origin_.x, origin_.y, shift, shift);
    return;
  }
  // Composed off-screen, so the background never shows through on screen.
  TileBackground(Context(), *composed, area_);
  picture_->DrawKeyed(*composed, origin_.x, origin_.y, shift, shift);
  Present(Context(), surface, area_);
}

void PictureButton::DrawState(bool pressed) {
  pressed_ = pressed;
  Redraw();
}

CheckStrip::CheckStrip(kit::DialogContext& context, platform::Point origin, uint32_t stripId, int32_t command,
                       std::string_view hint)
    : Control(context, hint),
      origin_(origin),
      strip_(std::make_unique<kit::SkinBitmap>(*context.instance, stripId)),
      cell_(strip_->Height()) {
  SetCommand(command);
}

bool CheckStrip::HandleMouse(Window, uint32_t message, uintptr_t, intptr_t lparam) {
  const bool inside = HitTest(origin_.x, origin_.y, origin_.x + cell_ - 1, origin_.y + cell_ - 1, lparam);
  const bool pressed = value_ % 2 == 1;
  if (message == platform::kWmMouseMove) {
    ShowHint(inside);
    if (!inside && pressed) {
      --value_;
      Redraw();
    }
    return false;
  }
  if (message == platform::kWmLButtonDown && inside) {
    ++value_;  // the pressed look of the same state
    Redraw();
    return true;
  }
  if (message == platform::kWmLButtonUp && inside && pressed) {
    value_ = (value_ + 1) % 4;
    Redraw();
    PostCommand();
    return true;
  }
  return false;
}

void CheckStrip::Draw(Surface& surface) {
  const Rect area{origin_.x, origin_.y, origin_.x + cell_, origin_.y + cell_};
  if (!IsVisible()) {
    TileBackground(Context(), surface, area);
    return;
  }
  strip_->CopyColumns(surface, value_ * cell_, origin_.x, (value_ + 1) * cell_, origin_.y);
}

Decorations::Decorations(kit::DialogContext& context) : Control(context, "") { SetEnabled(false); }

void Decorations::Draw(Surface& surface) {
  using namespace layout;
  // An etched frame around the controls, a groove through it, and a sunken
  // swatch below.
  kit::EtchedLine(surface, kFrame.left, kFrame.top, kFrame.left, kFrame.bottom);
  kit::EtchedLine(surface, kFrame.left + 1, kFrame.top, kFrame.right, kFrame.top);
  kit::EtchedLine(surface, kFrame.right, kFrame.top, kFrame.right, kFrame.bottom + 2);
  kit::EtchedLine(surface, kFrame.left, kFrame.bottom, kFrame.right + 1, kFrame.bottom);
  kit::GrooveLine(surface, kFrame.left + 10, 70, kFrame.right - 10, 70);
  kit::GrooveLine(surface, 190, 140, 200, 200);
  surface.Fill(kSwatch, kSquareOn);
  kit::SunkenFrame(surface, kSwatch.left, kSwatch.top, kSwatch.right, kSwatch.bottom);
}

}  // namespace corvane::showcase
