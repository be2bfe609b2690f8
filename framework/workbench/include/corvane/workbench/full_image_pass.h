// The three passes of a render over the whole image in the host's buffers.
#pragma once

#include <vector>

#include "corvane/workbench/workbench.h"

namespace corvane {

// What the full-image pass asks of the host while it runs. Always called on
// the thread that runs the pass, never on a worker.
class HostCallbacks {
 public:
  virtual ~HostCallbacks() = default;
  virtual bool AbortRequested() = 0;
  virtual void Progress(int done, int total) = 0;
};

// How many threads render the main pass.
struct PassThreads {
  int count = 0;  // 0: as many as platform::WorkerThreadCount() says
  // Tests: the first rows of the strips the threads start with (then their
  // number is the thread count). Empty: the rows shared out evenly.
  std::vector<int> stripStarts;
};

// Runs PrepareEffect, the row pass (repeated pass1Iterations times), the main
// pixel pass and the third pixel pass over `view`, then EndEffect. The
// workbench's parameter slots must already hold the settings.
// The main pass runs in strips on several threads when the engine offers
// MainPassRows; the bytes are those of one thread. The host's callbacks come
// on this thread, on the same rows and with the same values either way.
// Returns kRenderDone, kRenderOutOfMemory when the engine cannot prepare, or
// kRenderCancelled when the host aborts (every worker has stopped by then).
int RunFullImagePasses(Workbench& workbench, const PixelView& view, float scale, HostCallbacks* host,
                       const PassThreads& threads = {});

}  // namespace corvane
