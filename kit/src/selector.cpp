/*
 * A control that shows a value as a two-digit counter, as a cell from a strip image, or as a
 * gallery thumbnail, and changes it with mouse presses. A left press steps the value up and a
 * right press steps it down, wrapping between minimum and maximum. A momentary selector, made by
 * passing a maximum of zero or less, uses odd values for "held down" and posts its command on
 * release. A gallery opens a GalleryPopup and takes the cell that was picked. A holder selector
 * only stores a value.
 */
#include "corvane/kit/selector.h"

#include <algorithm>
#include <cstdio>

#include "corvane/kit/compose.h"
#include "corvane/kit/notification.h"
#include "gallery_popup.h"

namespace corvane::kit {

namespace {

constexpr int kPopupWidth = 198;
// The gallery's number box beside its cell.
constexpr int kNumberBoxWidth = 14;
constexpr int kNumberBoxHeight = 13;

bool IsOdd(int32_t value) { return (value & 1) != 0; }

// A double click arrives instead of the second press of two quick clicks; a
// selector takes it as a press, so each click steps (and a gallery closed by a
// click beside its grid opens again however quickly it is clicked).
bool IsPress(uint32_t message, uint32_t down, uint32_t doubleClick) {
  return message == down || message == doubleClick;
}

std::string TwoDigits(int32_t value) {
  char text[16];
  // %.2d pads to at least two digits, so 7 becomes "07".
  std::snprintf(text, sizeof text, "%.2d", int(value));
  return text;
}

}  // namespace

Selector::Selector(DialogContext& context, platform::Rect hideArea, uint32_t imageId, uint32_t labelPlacement,
                   std::string_view label, int32_t minimum, int32_t maximum, std::string_view hint,
                   int32_t command, uint32_t style, std::string_view key)
    : Control(context, hint), style_(style), key_(key.substr(0, kMaxKeyLength)) {
  // A holder leaves the constructor before any area, image or range is set, and HandleMouse and
  // Draw do nothing for it.
  if (IsHolder()) return;
  hideArea_ = hideArea;
  if (imageId != 0 && context.instance != nullptr) image_ = std::make_unique<SkinBitmap>(*context.instance, imageId);
  const int x = hideArea.left, y = hideArea.top;
  if (IsGallery()) {
    area_ = {x, y, x + kGalleryCell, y + kGalleryCell};
  } else if (HasImage()) {
    // A cell turned on its side stands as high as it was wide.
    const int across = CellWidth(), down = image_->Height();
    const bool sideways = (style_ & kSelectorSideways) != 0;
    // A sideways cell swaps its sides. Example: a cell 40 wide on an image 20 high gives an area
    // 20 wide and 40 high.
    area_ = {x, y, x + (sideways ? down : across), y + (sideways ? across : down)};
  } else {
    area_ = hideArea;
  }
  labelAt_ = UnpackPlacement(labelPlacement);
  // The sign of maximum chooses the mode. Example: maximum -3 gives a momentary selector with
  // maximum_ 3.
  momentary_ = maximum <= 0;
  minimum_ = minimum;
  maximum_ = momentary_ ? -maximum : maximum;
  value_ = minimum;
  SetCommand(command);
  label_ = std::string(label.substr(0, kMaxLabelLength));
}

Selector::~Selector() = default;

int Selector::CellWidth() const {
  const int height = HasImage() ? image_->Height() : 0;
  // Cells are square on the image height, or twice as wide with kSelectorWideCells. Example:
  // height 16 gives a width of 32.
  return (style_ & kSelectorWideCells) != 0 ? 2 * height : height;
}

// Outside a holder, the stored value is offset by minimum_, so callers see a value counted from 0.
int32_t Selector::GetValue() const { return IsHolder() ? value_ : value_ - minimum_; }

void Selector::SetValue(int32_t value) {
  pressed_ = false;
  if (IsHolder()) {
    value_ = value;
    return;
  }
  // The addition is done in 64 bits and the result is clamped. Example: minimum 2, maximum 5 and
  // value 7 give 9, clamped to 5, so GetValue then returns 3.
  value_ = std::clamp(int32_t(int64_t(value) + minimum_), std::min(minimum_, maximum_), maximum_);
}

void Selector::WriteValueField(int32_t value) {
  pressed_ = false;
  // Unlike SetValue, this stores the shifted value without clamping it.
  value_ = IsHolder() ? value : int32_t(int64_t(value) + minimum_);
}

void Selector::StepValue(int by) {
  value_ += by;
  // Example with minimum 0 and maximum 3: stepping up from 3 gives 0, and stepping down from 0
  // gives 3.
  if (value_ > maximum_) value_ = minimum_;
  if (value_ < minimum_) value_ = maximum_;
}

bool Selector::HandleMouse(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (IsHolder()) return false;
  const bool inside = HitTest(area_.left, area_.top, area_.right, area_.bottom, lparam);
  if (!inside) {
    if (message == platform::kWmMouseMove) ShowHint(false);
    if (momentary_ && IsOdd(value_)) {
      // Left while pressed: back to the value before the press, whichever
      // button pressed it (stepping down by one would turn a right press
      // into a change).
      value_ = pressed_ ? valueBeforePress_ : value_ - 1;
      pressed_ = false;
      Redraw();
    }
    return false;
  }
  if (message == platform::kWmMouseMove) {
    ShowHint(true);
    // A move inside shows the hint but is not consumed.
    return false;
  }
  if (IsGallery()) return HandleGalleryPress(window, message, wparam, lparam);

  const bool left = IsPress(message, platform::kWmLButtonDown, platform::kWmLButtonDblClk);
  const bool right = IsPress(message, platform::kWmRButtonDown, platform::kWmRButtonDblClk);
  if (left || right) {
    valueBeforePress_ = value_;
    StepValue(left ? 1 : -1);
    // A momentary press leaves an odd value, meaning "held down". pressed_ records that this
    // control made the press, so leaving the area restores valueBeforePress_. A non-momentary
    // selector posts its command at once.
    pressed_ = momentary_ && IsOdd(value_);
    Redraw();
    if (!momentary_) PostCommand();
    return true;
  }
  const bool leftUp = message == platform::kWmLButtonUp, rightUp = message == platform::kWmRButtonUp;
  // The release steps again in its own button's direction and posts the command. Example with
  // minimum 0 and maximum 3: a left press moves 0 to 1, and the left release moves 1 to 2.
  if ((leftUp || rightUp) && momentary_ && IsOdd(value_)) {
    StepValue(leftUp ? 1 : -1);
    pressed_ = false;
    Redraw();
    PostCommand();
    return true;
  }
  return false;
}

bool Selector::HandleGalleryPress(platform::Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (IsPress(message, platform::kWmRButtonDown, platform::kWmRButtonDblClk)) {
    // A right press on a gallery posts Command() + 1, preferring the context's window, and is not
    // consumed.
    if (Command() != 0) PostNotification(Context().window != nullptr ? Context().window : window, Command() + 1);
    return false;
  }
  if (!IsPress(message, platform::kWmLButtonDown, platform::kWmLButtonDblClk)) return false;
  // During a render pass the press is reposted and counted as handled.
  if (PostponeWhileRendering(Context(), message, wparam, lparam)) return true;
  if (Context().window == nullptr || image_ == nullptr) return false;
  GalleryPopup popup(Context(), *image_, style_, maximum_, value_);
  const intptr_t position = popup.Run(GalleryPopupPlacement(Context().window, area_, maximum_));
  // A result of 0 means the popup closed without a pick.
  if (position == 0) return false;
  const std::optional<int32_t> cell =
      GalleryCellAt({platform::PointX(position), platform::PointY(position)}, maximum_);
  if (!cell) return false;
  // The cell index is stored directly, capped at maximum_. StepValue(0) then wraps any value below
  // minimum_ to maximum_.
  value_ = std::min(*cell, maximum_);
  StepValue(0);
  Redraw();
  PostCommand();
  return true;
}

void Selector::Draw(platform::Surface& surface) {
  if (IsHolder()) return;
  if (!IsVisible()) {
    TileBackground(Context(), surface, hideArea_);
    return;
  }
  if (!HasImage()) {
    DrawCounter(surface);
  } else if (IsGallery()) {
    DrawGallery(surface);
  } else {
    DrawStrip(surface);
  }
}

void Selector::DrawCounter(platform::Surface& surface) {
  TileBackground(Context(), surface, area_);
  WriteOverBackground(Context(), surface, area_.left + labelAt_.x, area_.top - labelAt_.y, TwoDigits(value_),
                      Context().normalFont);
}

void Selector::DrawGallery(platform::Surface& surface) {
  // The sheet has four thumbnails to a row. Example: value 5 reads from column 1, row 1, at
  // (kGalleryCell, kGalleryCell).
  const int sourceX = (value_ % 4) * kGalleryCell, sourceY = (value_ / 4) * kGalleryCell;
  const platform::Rect cell{area_.left, area_.top, area_.left + kGalleryCell, area_.top + kGalleryCell};
  if ((style_ & kSelectorSideways) != 0) {
    image_->CopyBlockTransposed(surface, cell, sourceX, sourceY);
  } else {
    image_->CopyBlock(surface, cell, sourceX, sourceY);
  }
  const int x = area_.left + labelAt_.x, y = area_.top - labelAt_.y;
  const platform::Rect box{x, y, x + kNumberBoxWidth, y + kNumberBoxHeight};
  // The number box is built on the compose surface over the tiled background, then presented to
  // the target as one box.
  platform::Surface& composed = ComposeSurface(Context(), surface);
  TileBackground(Context(), composed, box);
  // The number is shown counting from 1, so value 0 is written as "01".
  WriteKitText(Context(), composed, x, y, TwoDigits(value_ + 1));
  PresentComposed(Context(), surface, box);
}

void Selector::DrawStrip(platform::Surface& surface) {
  const int width = CellWidth();
  // Example: width 32 and value 2 copy columns 64 to 96, which needs an image at least 96 wide.
  const int from = value_ * width;
  // A value past the strip's last cell shows no cell.
  if (value_ >= 0 && from + width <= image_->Width()) {
    if ((style_ & kSelectorSideways) != 0) {
      image_->CopyColumnsTransposed(surface, from, area_.left, from + width, area_.top);
    } else if ((style_ & kSelectorKeyed) != 0) {
      platform::Surface& composed = ComposeSurface(Context(), surface);
      TileBackground(Context(), composed, area_);
      image_->CopyColumnsKeyed(composed, from, area_.left, from + width, area_.top);
      PresentComposed(Context(), surface, area_);
    } else {
      image_->CopyColumns(surface, from, area_.left, from + width, area_.top);
    }
  }
  DrawLabel(surface);
}

void Selector::DrawLabel(platform::Surface& surface) {
  WriteOverBackground(Context(), surface, area_.left + labelAt_.x, area_.top - labelAt_.y, label_,
                      Context().normalFont);
}

PopupPlacement GalleryPopupPlacement(platform::Window dialog, const platform::Rect& area, int32_t maximum) {
  // Each grid row of four adds 36 pixels to a base of 50, and a negative maximum counts as 0.
  // Example: maximum 9 gives 2 × 36 + 50 = 122.
  const int height = (std::max(maximum, 0) / 4) * 36 + 50;
  const platform::Point topLeft = platform::ClientToScreen(dialog, {area.left, area.top});
  const platform::Point bottom = platform::ClientToScreen(dialog, {area.left, area.bottom});
  // The anchor is one pixel left of the area. When area.top is less than the popup height, the
  // anchor's y is the area's bottom on screen plus that height; otherwise it is one pixel above
  // the area's top.
  const int anchorY = area.top < height ? bottom.y + height : topLeft.y - 1;
  return {{kPopupWidth, height}, {topLeft.x - 1, anchorY}};
}

std::optional<int32_t> GalleryCellAt(platform::Point point, int32_t maximum) {
  // Columns are 44 pixels wide from x 9, and rows 36 pixels high from y 5. Example: (100, 80)
  // gives column 2 and row 2, so cell 10, capped at maximum.
  const int column = std::max(0, (point.x - 9) / 44);
  const int row = std::max(0, (point.y - 5) / 36);
  // Right of the fourth column is the popup's margin, not the next row.
  if (column >= 4) return std::nullopt;
  return std::min(column + 4 * row, maximum);
}

}  // namespace corvane::kit
