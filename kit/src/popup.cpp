/*
 * Runs a modal popup from a built-in template over the owner's window, moved so that it lies on
 * the screen. It paints the skin background, then the subclass's content, then a raised edge, and
 * passes mouse messages to OnMouse. While the popup is open it is recorded in owner_.openPopup,
 * and the outer value is put back when Run ends, so popups can nest. Close ends the dialog, and
 * its result is what Run returns.
 */
#include "corvane/kit/popup.h"

#include <algorithm>

#include "corvane/kit/compose.h"
#include "corvane/kit/popup_template.h"

namespace corvane::kit {

namespace {

// A raised edge inside the client area, so the popup stands out from the
// dialog's paper whether or not the platform draws a frame around it.
constexpr platform::Colour kEdgeLight = platform::Rgb(255, 244, 227);
constexpr platform::Colour kEdgeShade = platform::Rgb(120, 92, 66);

void PaintEdge(platform::Surface& surface) {
  const int right = surface.Width() - 1, bottom = surface.Height() - 1;
  surface.Fill({0, 0, right, 1}, kEdgeLight);
  surface.Fill({0, 0, 1, bottom}, kEdgeLight);
  surface.Fill({0, bottom, right + 1, bottom + 1}, kEdgeShade);
  surface.Fill({right, 0, right + 1, bottom + 1}, kEdgeShade);
}

// The outer rectangle moved so that it lies on the screen where it can.
platform::Rect OnScreen(platform::Rect outer) {
  const platform::Size screen = platform::ScreenSize();
  // Example for a screen 800 wide: left 700 and right 900 give dx -100, so the popup spans 600 to
  // 800. Left -20 gives dx +20. If the popup is wider than the screen, the min with outer.left
  // stops it from moving past x 0.
  const int dx = std::max(0, -outer.left) - std::max(0, std::min(outer.right - screen.width, outer.left));
  const int dy = std::max(0, -outer.top) - std::max(0, std::min(outer.bottom - screen.height, outer.top));
  return outer.Offset(dx, dy);
}

}  // namespace

intptr_t Popup::Run(const PopupPlacement& placement) {
  if (owner_.window == nullptr) return 0;
  placement_ = placement;
  const platform::Window outerPopup = owner_.openPopup;
  const intptr_t result = platform::RunDialogFromTemplate(PopupTemplate(), owner_.window, *this);
  // The outer popup is restored here, because kWmInitDialog overwrote the slot with this popup.
  owner_.openPopup = outerPopup;
  window_ = nullptr;
  // A negative dialog result is reported as 0, the same as closing without a result.
  return result < 0 ? 0 : result;
}

intptr_t Popup::HandleMessage(platform::Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case platform::kWmInitDialog: {
      window_ = dialog;
      owner_.openPopup = dialog;
      const platform::Rect outer = OnScreen(placement_.Outer());
      platform::MoveWindow(dialog, outer.left, outer.top, outer.Width(), outer.Height());
      return 1;
    }
    case platform::kWmPaint: {
      platform::Rect area;
      platform::Surface& surface = platform::BeginPaint(dialog, area);
      // The background is painted first and the edge last, so the edge stays on top of the
      // content.
      TileBackground(owner_, surface, surface.Bounds());
      PaintContent(surface);
      PaintEdge(surface);
      platform::EndPaint(dialog);
      return 1;
    }
    case platform::kWmCommand:
      // Only the cancel command, in the low word of wparam, is handled; it closes the popup with
      // result 0.
      if ((wparam & 0xFFFF) != uintptr_t(platform::kIdCancel)) return 0;
      Close(0);
      return 1;
    default:
      // Messages from the first platform mouse message up to the kit's last mouse message go to
      // OnMouse.
      if (message < platform::kWmMouseFirst || message > platform::kWmKitMouseLast) return 0;
      OnMouse(message, wparam, lparam);
      return 1;
  }
}

void Popup::Close(intptr_t result) {
  if (window_ != nullptr) platform::EndDialog(window_, result);
}

void Popup::Repaint() {
  if (window_ == nullptr) return;
  platform::Surface& surface = platform::BeginDraw(window_);
  TileBackground(owner_, surface, surface.Bounds());
  PaintContent(surface);
  PaintEdge(surface);
  platform::EndDraw(window_);
}

bool PostponeWhileRendering(DialogContext& context, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // While the host's render pass runs, the message is reposted to the dialog and the pass is
  // restarted later. A true result tells the caller to stop handling the message now. The result
  // is false when there is no host, no running pass or no window, or when posting fails.
  if (context.host == nullptr || !context.host->RenderPassRunning() || context.window == nullptr) return false;
  if (!platform::PostWindowMessage(context.window, message, wparam, lparam)) return false;
  context.host->RestartRenderPassLater();
  return true;
}

}  // namespace corvane::kit
