#include "corvane/shell/preview_control.h"

#include <algorithm>
#include <cstring>

#include "corvane/kit/compose.h"
#include "corvane/kit/notification.h"
#include "corvane/platform/system.h"
#include "corvane/workbench/image_transfer.h"
#include "corvane/workbench/preview_frame.h"
#include "corvane/workbench/run_context.h"

namespace corvane::shell {

namespace {

constexpr std::int32_t kNotifyLeftRelease = 0;  // offsets from the preview's command
constexpr std::int32_t kNotifyRightPress = 1;
constexpr std::int32_t kNotifyMove = 2;
constexpr std::int32_t kNotifyOutside = 3;

// The area cut to the preview's pixels: sides rounded down to multiples of 4,
// at most 500.
platform::Rect PreviewArea(platform::Rect area) {
  const int width = std::min(kPreviewSide, std::max(0, area.Width()) / 4 * 4);
  const int height = std::min(kPreviewSide, std::max(0, area.Height()) / 4 * 4);
  return {area.left, area.top, area.left + width, area.top + height};
}

PreviewImage MakeImage(const RunContext& context) {
  int width = kPreviewSide, height = kPreviewSide;
  if (context.haveHostImage) {
    width = ReducedExtent(context.hostImage.width, context.scale);
    height = ReducedExtent(context.hostImage.height, context.scale);
  }
  return PreviewImage(context.planeCount, context.haveHostImage && context.hostImage.mask != nullptr, width, height);
}

}  // namespace

PreviewControl::PreviewControl(kit::DialogContext& context, platform::Rect area, platform::Rect meter,
                               std::int32_t command, Workbench& workbench, PreviewHost& host)
    : Control(context, ""),
      workbench_(workbench),
      host_(host),
      area_(PreviewArea(area)),
      meter_(meter),
      image_(MakeImage(workbench.context())) {
  SetCommand(command);
  workbench.reducedWidth = image_.reducedWidth();
  workbench.reducedHeight = image_.reducedHeight();
  // The display bitmap starts black, as every surface does; nothing shows it
  // before the first pass has filled it.
  if (!image_.disabled()) {
    display_ = platform::Surface::Create(kPreviewSide, kPreviewSide);
    if (display_->Width() != kPreviewSide || display_->Stride() != kDisplayRowBytes) display_.reset();
  }
  workbench.context().preview = this;
}

PreviewControl::~PreviewControl() {
  RunContext& context = workbench_.context();
  if (context.preview == this) context.preview = nullptr;
}

std::uint32_t PreviewControl::TickCount() { return platform::TickCount(); }

void PreviewControl::RequestRepaint() {
  if (image_.disabled()) return;
  image_.redrawRequested = true;  // the repaint renders first
  if (Context().window != nullptr) platform::InvalidateRect(Context().window, nullptr);
}

bool PreviewControl::HandleMouse(platform::Window, std::uint32_t message, std::uintptr_t, std::intptr_t lparam) {
  const int x = platform::PointX(lparam), y = platform::PointY(lparam);
  const std::int32_t base = Command();
  if (!area_.Contains({x, y})) {
    kit::PostNotification(Context().window, base + kNotifyOutside);
    return false;
  }
  const std::intptr_t position = platform::PackPoint(x - area_.left, y - area_.top);
  switch (message) {
    case platform::kWmMouseMove:
      kit::PostNotification(Context().window, base + kNotifyMove, position);
      return false;
    case platform::kWmLButtonUp:
      kit::PostNotification(Context().window, base + kNotifyLeftRelease, position);
      return true;
    case platform::kWmRButtonDown:
      kit::PostNotification(Context().window, base + kNotifyRightPress, position);
      return true;
    default:
      return true;
  }
}

void PreviewControl::Draw(platform::Surface& surface) {
  if (image_.disabled() || display_ == nullptr) return;
  if (!IsVisible()) {
    // Hidden (a filter shows something else in its place): the area and its
    // frame become background.
    kit::TileBackground(Context(), surface, {area_.left - 2, area_.top - 2, area_.right + 2, area_.bottom + 2});
    return;
  }
  DrawFrame(surface);
  if (!image_.loaded && !loading_) {
    // The copy is made once this text is on the screen: the dialog calls Load.
    if (!workbench_.PreviewPassRunning()) {
      surface.Fill(area_, platform::Rgb(kPreviewBackgroundRed, kPreviewBackgroundGreen, kPreviewBackgroundBlue));
      kit::WriteKitText(Context(), surface, area_.left + 20, area_.top + 20, kDataTransferText);
      loadPending_ = true;
    }
    return;
  }
  const PreviewFrame frame = PreparePreviewFrame(workbench_, image_, [] { return platform::TickCount(); });
  if (frame.renderResult != kRenderDone) host_.PreviewRenderFailed(frame.renderResult);
  if (!frame.draw) return;
  if (frame.newPixels) {
    const std::uint8_t* pixels = image_.displayPixels();
    for (int row = 0; row < kPreviewSide; ++row) {
      std::memcpy(display_->Row(row), pixels + std::ptrdiff_t(row) * kDisplayRowBytes, kDisplayRowBytes);
    }
  }
  surface.CopyFrom(*display_, {0, 0}, {area_.left, area_.top}, {area_.Width(), area_.Height()});
  if (frame.showMeter && !meter_.IsEmpty()) ShowMeter(surface, frame.meterText);
}

void PreviewControl::Load() {
  if (image_.loaded || image_.disabled()) return;
  loadPending_ = false;
  loading_ = true;
  Redraw();
  loading_ = false;
}

void PreviewControl::DrawFrame(platform::Surface& surface) const {
  // Black outside, light inside, on all four sides: the outer lines two
  // pixels off the area at the left and top, the light lines on its right
  // and bottom edge.
  const platform::Rect& a = area_;
  surface.FrameRect({a.left - 2, a.top - 2, a.right + 2, a.bottom + 2}, platform::Rgb(0, 0, 0));
  surface.FrameRect({a.left - 1, a.top - 1, a.right + 1, a.bottom + 1}, kPreviewFrameLight);
}

void PreviewControl::ShowMeter(platform::Surface& surface, const std::string& text) const {
  surface.Fill(meter_, platform::Rgb(255, 255, 255));
  surface.FrameRect(meter_, platform::Rgb(0, 0, 0));
  surface.WriteText(meter_.left + 2, meter_.top + 1, text, Context().normalFont, platform::Rgb(0, 0, 0));
}

}  // namespace corvane::shell
