// What the preview control does each time it is drawn, short of the drawing
// itself: the reduced copy and first pass on the first drawing, the render a
// pending redraw asks for, the display conversion and the meter text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "corvane/workbench/preview_image.h"
#include "corvane/workbench/workbench.h"

namespace corvane {

struct PreviewFrame {
  bool draw = false;        // false: the control is disabled (or has no copy yet), draw nothing
  bool newPixels = false;   // image.displayPixels() holds a newly converted pass: show those
  bool showMeter = false;   // a pass finished since the last drawing
  std::string meterText;    // its duration, "%0.4i " of the milliseconds
  std::int16_t renderResult = kRenderDone;  // what a render run for this drawing returned
};

// `clock` gives the tick count; it is read once a pass run for this drawing
// is over, so the meter shows the pass's whole time. The caller copies
// image.displayPixels() to its display bitmap when newPixels, shows the
// display bitmap and, when showMeter, prints meterText. A drawing that comes
// while a preview pass runs (a paint inside the pass) renders nothing and
// converts nothing: the destination is half written, so the caller shows the
// image it already has.
PreviewFrame PreparePreviewFrame(Workbench& workbench, PreviewImage& image,
                                 const std::function<std::uint32_t()>& clock);

}  // namespace corvane
