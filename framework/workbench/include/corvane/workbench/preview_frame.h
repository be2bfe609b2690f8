// What the preview control does each time it is drawn, short of the drawing
// itself: the reduced copy and first pass on the first drawing, the render a
// pending redraw asks for, the display conversion and the meter text.
#pragma once

#include <cstdint>
#include <string>

#include "corvane/workbench/preview_image.h"
#include "corvane/workbench/workbench.h"

namespace corvane {

struct PreviewFrame {
  bool draw = false;       // false: the control is disabled, draw nothing
  bool showMeter = false;  // a pass finished since the last drawing
  std::string meterText;   // its duration, "%0.4i " of the milliseconds
};

// `now` is the tick count at drawing time. The caller then copies
// image.displayPixels() to the screen and, when showMeter, prints meterText.
PreviewFrame PreparePreviewFrame(Workbench& workbench, PreviewImage& image, std::uint32_t now);

}  // namespace corvane
