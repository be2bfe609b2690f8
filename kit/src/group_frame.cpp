/*
 * Draws an etched rectangle around a group of controls and shows its hint while the mouse moves
 * inside it. While the frame is disabled, the hint is written as a caption in a gap in the top
 * edge. Draw recomputes that gap on every call from the measured caption.
 */
#include "corvane/kit/group_frame.h"

#include "corvane/kit/compose.h"
#include "corvane/kit/line_primitives.h"

namespace corvane::kit {

namespace {

// The caption sits this far above the top edge, its middle on the line.
constexpr int kCaptionRise = 7;

}  // namespace

GroupFrame::GroupFrame(DialogContext& context, platform::Rect frame, std::string_view caption)
    : Control(context, caption), frame_(frame) {
  // Starting disabled means the caption is drawn by default, because Draw writes it only when the
  // frame is not enabled.
  SetEnabled(false);
}

bool GroupFrame::HandleMouse(platform::Window, uint32_t message, uintptr_t, intptr_t lparam) {
  if (message != platform::kWmMouseMove) return false;
  // Only mouse moves are looked at, and one is consumed only while it is inside the frame.
  const bool inside = HitTest(frame_.left, frame_.top, frame_.right, frame_.bottom, lparam);
  ShowHint(inside);
  return inside;
}

void GroupFrame::Draw(platform::Surface& surface) {
  const platform::Rect& f = frame_;
  const DialogContext& context = Context();
  const bool gap = !Hint().empty() && !IsEnabled();
  const int width = f.Width();
  int captionWidth = 0, captionHeight = 0;
  if (gap) {
    const platform::Size size = surface.MeasureText(Hint(), context.normalFont);
    captionWidth = size.width;
    captionHeight = size.height;
    // The gap is centred on the caption. Example: width 200 and caption 40 give gapStart_ 77 and
    // gapEnd_ 124, so the line stops 3 pixels before the caption and resumes 4 pixels after it.
    gapStart_ = (width - captionWidth) / 2 - 3;
    gapEnd_ = (width - captionWidth) / 2 + captionWidth + 4;
  } else {
    // With no caption, the top line runs the full width and the second top segment is skipped.
    gapStart_ = gapEnd_ = width;
  }
  if (!IsVisible()) {
    // The lines and the caption go; what the frame surrounds stays.
    TileBackground(context, surface, {f.left, f.top, f.left + 2, f.bottom + 2});
    TileBackground(context, surface, {f.left, f.top, f.right + 2, f.top + 2});
    TileBackground(context, surface, {f.right, f.top, f.right + 2, f.bottom + 2});
    TileBackground(context, surface, {f.left, f.bottom, f.right + 2, f.bottom + 2});
    // This is the same caption origin used when writing the caption below.
    const int x = f.left + gapStart_ + 3, y = f.top - kCaptionRise;
    if (gap) TileBackground(context, surface, {x, y, x + captionWidth, y + captionHeight});
    return;
  }
  EtchedLine(surface, f.left, f.top, f.left, f.bottom);
  EtchedLine(surface, f.left + 1, f.top, f.left + gapStart_, f.top);
  if (gap) EtchedLine(surface, f.left + gapEnd_, f.top, f.right, f.top);
  EtchedLine(surface, f.right, f.top, f.right, f.bottom + 2);
  EtchedLine(surface, f.left, f.bottom, f.right + 1, f.bottom);
  if (!IsEnabled()) {
    WriteOverBackground(context, surface, f.left + gapStart_ + 3, f.top - kCaptionRise, Hint(), context.normalFont);
  }
}

}  // namespace corvane::kit
