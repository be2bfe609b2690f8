/*
 * A text link that shows its hint and the hand cursor on hover, posts its command on a left press,
 * and is drawn in the visited colour after that press. Its hit area is the text box measured by
 * the last Draw, so before the first draw it is empty at the origin.
 */
#include "corvane/kit/link.h"

#include "corvane/kit/compose.h"
#include "corvane/kit/dialog_skin.h"

namespace corvane::kit {

Link::Link(DialogContext& context, platform::Point origin, std::string_view text, int32_t command,
           std::string_view hint)
    : Control(context, hint), origin_(origin), right_(origin.x), bottom_(origin.y),
      text_(text.substr(0, kMaxTextLength)) {
  SetCommand(command);
}

bool Link::HandleMouse(platform::Window, uint32_t message, uintptr_t, intptr_t lparam) {
  if (!HitTest(origin_.x, origin_.y, right_, bottom_, lparam)) {
    if (message == platform::kWmMouseMove) ShowHint(false);
    return false;
  }
  if (message == platform::kWmMouseMove) {
    ShowHint(true);
    if (platform::Cursor hand = DialogSkin::HandCursor()) platform::SetCursor(hand);
    return true;
  }
  if (message == platform::kWmLButtonDown) {
    visited_ = true;
    PostCommand();
    return true;
  }
  // Other messages inside the link, such as button releases or right presses, are not consumed.
  return false;
}

void Link::Draw(platform::Surface& surface) {
  const DialogContext& context = Context();
  if (!IsVisible()) {
    // Hidden (the installer hides everything but its link at the end, and
    // may hide a link too): its text goes, the extent stays for showing it again.
    TileBackground(context, surface, {origin_.x, origin_.y, right_, bottom_});
    return;
  }
  const platform::Rect box = WriteOverBackground(context, surface, origin_.x, origin_.y, text_,
                                                 context.underlinedFont,
                                                 visited_ ? kVisitedLinkColour : kLinkColour);
  // Empty text collapses the hit area to the origin, which HitTest can then never match.
  right_ = box.IsEmpty() ? origin_.x : box.right;
  bottom_ = box.IsEmpty() ? origin_.y : box.bottom;
}

}  // namespace corvane::kit
