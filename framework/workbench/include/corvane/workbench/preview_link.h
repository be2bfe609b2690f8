// What the main dialog lends the render driver while it is open: the preview
// with its reduced image and the progress strip. The driver runs and is tested
// without any window through these.
#pragma once

#include <cstdint>

#include "corvane/workbench/preview_image.h"

namespace corvane {

class PreviewLink {
 public:
  virtual ~PreviewLink() = default;

  virtual PreviewImage& Image() = 0;
  // True when the user started to move a control (one pending mouse message
  // that a control took); the driver then abandons the pass.
  virtual bool ControlInputPending() = 0;
  virtual std::uint32_t TickCount() = 0;
  // Convert the destination for display if needed and show it now.
  virtual void DrawNow() = 0;
  // Ask the dialog to repaint (after undo, redo or a preset choice).
  virtual void RequestRepaint() = 0;
};

class ProgressLink {
 public:
  virtual ~ProgressLink() = default;
  // -1 erases the strip; n >= 0 advances one step of n.
  virtual void Step(int n) = 0;
  // Erase the strip shortly after a pass (the dialog's 50 ms timer).
  virtual void StartEraseTimer() = 0;
};

}  // namespace corvane
