#include "corvane/workbench/preview_frame.h"

#include "corvane/workbench/image_transfer.h"
#include "corvane/workbench/run_context.h"

namespace corvane {

PreviewFrame PreparePreviewFrame(Workbench& workbench, PreviewImage& image, std::uint32_t now) {
  PreviewFrame frame;
  if (image.disabled()) return frame;
  RunContext& context = workbench.context();
  if (!image.loaded) {
    // First drawing: the reduced copy, then the first pass over it.
    if (context.haveHostImage && !image.Reduce(context.hostImage, context.scale)) return frame;
    workbench.Render();
    image.loaded = true;
  } else if (image.redrawRequested) {
    workbench.Render();
  }
  image.redrawRequested = false;
  if (!image.converted) image.ConvertForDisplay();
  frame.draw = true;
  if (image.passStartTime != 0) {
    frame.showMeter = true;
    frame.meterText = PerformanceMeterText(now - image.passStartTime);
    image.passStartTime = 0;
  }
  return frame;
}

}  // namespace corvane
