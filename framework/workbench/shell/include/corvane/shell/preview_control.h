// The preview of the main dialog: a framed 500 x 500 area showing the reduced
// image with the effect of the current settings, the time the last pass took
// in the performance meter, and the mouse over it reported to the dialog
// (2001 left release, 2002 right press, 2003 move, 2004 outside). It is the
// render driver's PreviewLink while it exists.
#pragma once

#include <cstdint>
#include <memory>

#include "corvane/kit/control.h"
#include "corvane/platform/surface.h"
#include "corvane/workbench/preview_image.h"
#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/workbench.h"

namespace corvane::shell {

// What the preview asks of its dialog.
class PreviewHost {
 public:
  virtual ~PreviewHost() = default;
  // The render driver's abort check: one pending mouse message that a
  // control took (see MainDialog).
  virtual bool ControlInputPending() = 0;
  // A render run for a drawing could not get its memory.
  virtual void PreviewRenderFailed(std::int16_t result) = 0;
};

inline constexpr const char* kDataTransferText = "DATA TRANSFER ... PLEASE WAIT";
// The frame's light lines.
inline constexpr platform::Colour kPreviewFrameLight = platform::Rgb(255, 244, 227);

class PreviewControl : public kit::Control, public PreviewLink {
 public:
  // `area` is the preview's place in the client area (its sides are cut to
  // multiples of 4, at most 500); `meter` where a pass's time is printed.
  // The reduced size follows from the run's host image and scale and is told
  // to the workbench. The preview registers as the run's PreviewLink.
  PreviewControl(kit::DialogContext& context, platform::Rect area, platform::Rect meter, std::int32_t command,
                 Workbench& workbench, PreviewHost& host);
  ~PreviewControl() override;

  bool HandleMouse(platform::Window window, std::uint32_t message, std::uintptr_t wparam,
                   std::intptr_t lparam) override;
  // The frame; before the reduced copy exists the "DATA TRANSFER" text (the
  // copy is then made right after the paint, see Load); afterwards the last
  // finished image and, after a pass, its time.
  void Draw(platform::Surface& surface) override;

  // Makes the reduced copy and runs the first pass, then shows it. The dialog
  // calls it once the first paint has put the "DATA TRANSFER" text on screen.
  void Load();

  // PreviewLink
  PreviewImage& Image() override { return image_; }
  bool ControlInputPending() override { return host_.ControlInputPending(); }
  std::uint32_t TickCount() override;
  void DrawNow() override { Redraw(); }
  void RequestRepaint() override;

  const platform::Rect& Area() const { return area_; }
  // What the preview shows: 500 x 500 display pixels (null when disabled).
  const platform::Surface* Display() const { return display_.get(); }
  // Whether a paint found the copy still to be made (Load pending).
  bool LoadPending() const { return loadPending_; }

 private:
  void DrawFrame(platform::Surface& surface) const;
  void ShowMeter(platform::Surface& surface, const std::string& text) const;

  Workbench& workbench_;
  PreviewHost& host_;
  platform::Rect area_;
  platform::Rect meter_;
  PreviewImage image_;
  std::unique_ptr<platform::Surface> display_;
  bool loadPending_ = false;
  bool loading_ = false;
};

}  // namespace corvane::shell
