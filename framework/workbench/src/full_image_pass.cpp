/*
 * Renders the whole image through the three passes of pass_loop.h, with a policy that lets the
 * host check for abort and see progress only on every 32nd row. RunFullImagePasses sets the
 * workbench up for the view and lets the engine prepare. It then runs the row pass, then the main
 * pass: in strips on worker threads, or on this thread when that cannot run. The finish pass comes
 * last, and EndEffect follows whenever preparation succeeded. PassPositions::Of supplies the row
 * and column positions the strip workers render at.
 */
#include "corvane/workbench/full_image_pass.h"

#include "pass_loop.h"
#include "parallel_main_pass.h"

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
    // Example: height 100, two iterations, iteration 1 at row 31 reports (100 + 31) / 2 = 65 of
    // 100, so progress runs once from 0 to height over all iterations.
    host_->Progress((wb.pass1Iteration * wb.view.height + wb.row) / iterations, wb.view.height);
    return true;
  }
  bool ChecksEachPixel(PassKind pass, const Workbench& wb) const { return pass == PassKind::kMain && IsCallRow(wb.row); }
  bool BeforePixel(Workbench& wb) {
    if (host_->AbortRequested()) return false;
    host_->Progress(wb.row, wb.view.height);
    return true;
  }
  // Whether the host hears from the main pass before `row` (see parallel_main_pass.h).
  bool CallsBeforeMainRow(int row) const { return IsCallRow(row); }

 private:
  static constexpr int kCallRowMask = 31;
  // (row & 31) == 31 selects rows 31, 63, 95 and so on; with a null host no row is a call row, so
  // the host is never called.
  bool IsCallRow(int row) const { return host_ != nullptr && (row & kCallRowMask) == kCallRowMask; }

  HostCallbacks* host_;
};

}  // namespace

PassPositions PassPositions::Of(const Workbench& wb) {
  PassPositions positions;
  // Positions are built by repeated addition of the steps, as the pass loop advances y and x, so
  // strip workers see the same values to the bit.
  positions.rows.resize(static_cast<std::size_t>(wb.view.height));
  positions.columns.resize(static_cast<std::size_t>(wb.view.width));
  double y = 0.0;
  for (double& row : positions.rows) {
    row = y;
    y += wb.rowStep;
  }
  double x = 0.0;
  for (double& column : positions.columns) {
    column = x;
    x += wb.columnStep;
  }
  return positions;
}

int RunFullImagePasses(Workbench& wb, const PixelView& view, float scale, HostCallbacks* host,
                       const PassThreads& threads) {
  EngineHooks& engine = wb.engine();
  BeginPass(wb, view, scale, true);
  // The full-image pass works on the view unreduced, so the reduced extents equal the view's.
  wb.reducedWidth = view.width;
  wb.reducedHeight = view.height;

  if (engine.PrepareEffect(wb) != kPrepared) {
    // Returns before any pass and without EndEffect, since the effect was never prepared.
    wb.row = -1;
    return kRenderOutOfMemory;
  }
  HostCallPolicy policy(host);
  bool completed = RunRowPass(wb, policy);
  bool failed = false;
  if (completed && wb.mainPassEnabled) {
    // kNotRun falls back to RunMainPass on this thread with the same policy; kFailed skips the
    // finish pass and is reported as out of memory.
    switch (RunMainPassInRows(wb, policy, threads)) {
      case MainPassOutcome::kDone: break;
      case MainPassOutcome::kCancelled: completed = false; break;
      case MainPassOutcome::kFailed: failed = true; break;
      case MainPassOutcome::kNotRun: completed = RunMainPass(wb, policy); break;
    }
  }
  if (completed && !failed) completed = RunFinishPass(wb, policy);
  engine.EndEffect(wb);
  wb.row = -1;
  // A failure wins over cancellation, and both skip the finish pass.
  if (failed) return kRenderOutOfMemory;
  return completed ? kRenderDone : kRenderCancelled;
}

}  // namespace corvane
