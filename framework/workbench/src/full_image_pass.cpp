#include "corvane/workbench/full_image_pass.h"

#include "pass_loop.h"

namespace corvane {
namespace {

// The host's callbacks on rows 31, 63, ...: before the row in pass 1, before
// each pixel of the row in pass 2, never in pass 3.
class HostCallPolicy {
 public:
  explicit HostCallPolicy(HostCallbacks* host) : host_(host) {}

  bool BeforeRow(PassKind pass, Workbench& wb) {
    if (pass != PassKind::kRows || !IsCallRow(wb.row)) return true;
    if (host_->AbortRequested()) return false;
    // Rows done over all iterations of the row pass, in units of one iteration.
    const int iterations = wb.pass1Iterations < 1 ? 1 : wb.pass1Iterations;
    host_->Progress((wb.pass1Iteration * wb.view.height + wb.row) / iterations, wb.view.height);
    return true;
  }
  bool ChecksEachPixel(PassKind pass, const Workbench& wb) const { return pass == PassKind::kMain && IsCallRow(wb.row); }
  bool BeforePixel(Workbench& wb) {
    if (host_->AbortRequested()) return false;
    host_->Progress(wb.row, wb.view.height);
    return true;
  }

 private:
  static constexpr int kCallRowMask = 31;
  bool IsCallRow(int row) const { return host_ != nullptr && (row & kCallRowMask) == kCallRowMask; }

  HostCallbacks* host_;
};

}  // namespace

int RunFullImagePasses(Workbench& wb, const PixelView& view, float scale, HostCallbacks* host) {
  EngineHooks& engine = wb.engine();
  BeginPass(wb, view, scale, true);
  wb.reducedWidth = view.width;
  wb.reducedHeight = view.height;

  if (engine.PrepareEffect(wb) != kPrepared) {
    wb.row = -1;
    return kRenderOutOfMemory;
  }
  HostCallPolicy policy(host);
  const bool completed = RunPasses(wb, policy);
  engine.EndEffect(wb);
  wb.row = -1;
  return completed ? kRenderDone : kRenderCancelled;
}

}  // namespace corvane
