// The three passes of a render over the whole image in the host's buffers.
#pragma once

#include "corvane/workbench/workbench.h"

namespace corvane {

// What the full-image pass asks of the host while it runs.
class HostCallbacks {
 public:
  virtual ~HostCallbacks() = default;
  virtual bool AbortRequested() = 0;
  virtual void Progress(int done, int total) = 0;
};

// Runs PrepareEffect, the row pass (repeated pass1Iterations times), the main
// pixel pass and the third pixel pass over `view`, then EndEffect. The
// workbench's parameter slots must already hold the settings.
// Returns kRenderDone, kRenderOutOfMemory when the engine cannot prepare, or
// kRenderCancelled when the host aborts.
int RunFullImagePasses(Workbench& workbench, const PixelView& view, float scale, HostCallbacks* host);

}  // namespace corvane
