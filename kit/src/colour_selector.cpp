/*
 * A colour swatch control that holds a mode (foreground, background, own colour or transparent),
 * an own colour, and the colour it shows. SetValue unpacks a packed value and ApplyMode works out
 * the shown colour from the mode. GetValue packs the mode back with the shown RGB. A press on the
 * swatch opens a ColourPopup through Choose; choosing the own-colour row then asks the host's
 * picker before the new mode is applied.
 */
#include "corvane/kit/colour_selector.h"

#include "colour_popup.h"
#include "colour_swatch.h"
#include "corvane/kit/colour_host.h"
#include "corvane/kit/compose.h"

namespace corvane::kit {

namespace {

constexpr uint32_t kRgbMask = 0xFFFFFF;

}  // namespace

ColourSelector::ColourSelector(DialogContext& context, platform::Rect swatch, int32_t command,
                               std::string_view hint)
    : Control(context, hint), swatch_(swatch) {
  SetCommand(command);
}

// The mode sits in the top byte and the shown RGB below it; the shown colour's opacity byte is
// masked away.
int32_t ColourSelector::GetValue() const { return int32_t(uint32_t(mode_) << 24 | (shown_ & kRgbMask)); }

void ColourSelector::SetValue(int32_t value) {
  // Only two mode bits are read. The own colour gets the opaque byte unless the value's mode is
  // transparent.
  const int mode = (value >> 24) & 3;
  own_ = (uint32_t(value) & kRgbMask) | (mode == kTransparent ? 0 : kOpaque);
  // A transparent choice keeps the stored colour behind it, so the value
  // reads back as it was stored.
  if (mode == kTransparent) shown_ = own_;
  ApplyMode(mode);
}

// Returns false and changes nothing for an unknown mode. A transparent mode on an image without
// alpha is stored as kOwnColour.
bool ColourSelector::ApplyMode(int mode) {
  switch (mode) {
    case kForeground:
      shown_ = kOpaque | (HostForeground(Context()) & kRgbMask);
      break;
    case kBackground:
      shown_ = kOpaque | (HostBackground(Context()) & kRgbMask);
      break;
    case kTransparent:
      if (ImageHasAlpha(Context())) {
        // Clearing the opacity byte while keeping the RGB makes DrawColourSwatch draw the
        // checkerboard.
        shown_ &= kRgbMask;
        break;
      }
      mode = kOwnColour;  // no transparency to show: the own colour instead
      [[fallthrough]];
    case kOwnColour:
      shown_ = kOpaque | (own_ & kRgbMask);
      break;
    default:
      return false;
  }
  mode_ = mode;
  return true;
}

void ColourSelector::Draw(platform::Surface& surface) {
  if (IsVisible()) {
    DrawColourSwatch(Context(), surface, swatch_, shown_, 0, 0, {});
  } else {
    // Erases a 2-pixel margin around the swatch as well as the swatch itself.
    TileBackground(Context(), surface,
                   {swatch_.left - 2, swatch_.top - 2, swatch_.right + 2, swatch_.bottom + 2});
  }
}

bool ColourSelector::HandleMouse(platform::Window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  const bool inside = HitTest(swatch_.left, swatch_.top, swatch_.right, swatch_.bottom, lparam);
  if (message == platform::kWmMouseMove) {
    ShowHint(inside);
    return inside;
  }
  if (message != platform::kWmLButtonDown || !inside) return false;
  // A popup never opens inside a preview pass; the press comes back later.
  if (!PostponeWhileRendering(Context(), message, wparam, lparam)) Choose();
  return true;
}

void ColourSelector::Choose() {
  ColourPopup popup(Context(), own_);
  const int row = popup.Pick(PopupPlacementFor(Context().window, swatch_));
  // The popup returns -1 when nothing is picked.
  bool picked = row >= 0;
  if (row == kOwnColour) {
    // The editor's picker opens once the popup has gone, never over it.
    ColourHost* host = Context().colours;
    platform::Colour colour = own_ & kRgbMask;
    // The picker starts from the current own RGB. The own colour changes only when a host offers a
    // picker and the pick succeeds.
    picked = host != nullptr && host->HasColourPicker() && host->PickColour(colour);
    if (picked) own_ = kOpaque | (colour & kRgbMask);
  }
  // The command is posted even when nothing was picked.
  PostCommand();
  if (picked) {
    ApplyMode(row);
    Redraw();
  }
}

PopupPlacement ColourSelector::PopupPlacementFor(platform::Window dialog, const platform::Rect& swatch) {
  const platform::Point topLeft = platform::ClientToScreen(dialog, {swatch.left, swatch.top});
  const platform::Point bottomLeft = platform::ClientToScreen(dialog, {swatch.left, swatch.bottom});
  // A swatch lower than kLastTopOpeningBelow anchors the popup one pixel above its top. A higher
  // swatch anchors it at its bottom plus kPopupSize.
  const int anchorY = swatch.top > kLastTopOpeningBelow ? topLeft.y - 1 : bottomLeft.y + kPopupSize;
  return {{kPopupSize, kPopupSize}, {topLeft.x - 1, anchorY}};
}

}  // namespace corvane::kit
