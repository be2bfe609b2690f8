/*
 * Decides what one drawing of the preview needs. While a preview pass runs, it only draws what is
 * already loaded. Otherwise the first drawing reduces the host image and renders, and later ones
 * render only on request. New pixels are converted for display once, and the time since a pass
 * started is shown once.
 */
#include "corvane/workbench/preview_frame.h"

#include "corvane/workbench/image_transfer.h"
#include "corvane/workbench/run_context.h"

namespace corvane {

PreviewFrame PreparePreviewFrame(Workbench& workbench, PreviewImage& image,
                                 const std::function<std::uint32_t()>& clock) {
  PreviewFrame frame;
  if (image.disabled()) return frame;
  if (workbench.PreviewPassRunning()) {
    frame.draw = image.loaded;
    return frame;
  }
  RunContext& context = workbench.context();
  if (!image.loaded) {
    // First drawing: the reduced copy, then the first pass over it.
    if (context.haveHostImage) {
      // On failure loaded stays false, so the next drawing tries the reduction again.
      if (!image.Reduce(context.hostImage, context.scale)) return frame;
    } else {
      image.reduced = true;  // nothing to reduce: the passes see the zeroed buffers
    }
    frame.renderResult = workbench.Render();
    image.loaded = true;
  } else if (image.redrawRequested) {
    frame.renderResult = workbench.Render();
  }
  image.redrawRequested = false;
  if (!image.converted) {
    image.ConvertForDisplay();
    frame.newPixels = true;
  }
  frame.draw = true;
  // Zero means no timing is pending; clearing it shows the meter once per pass.
  if (image.passStartTime != 0) {
    frame.showMeter = true;
    frame.meterText = PerformanceMeterText(clock() - image.passStartTime);
    image.passStartTime = 0;
  }
  return frame;
}

}  // namespace corvane
