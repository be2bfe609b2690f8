// The render driver: preview passes while the dialog is open, one pass over
// the host's whole image after it has closed.
#include <cstring>

#include "corvane/presets/preset_record.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/record_ops.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"
#include "parallel_main_pass.h"
#include "pass_loop.h"

namespace corvane {
namespace {

// A preview pass looks for input (and steps the progress strip) on rows 15,
// 31, ...; the repeated row pass spreads its checks further apart: every 32nd
// row for two iterations, and so on.
class PreviewInputPolicy {
 public:
  PreviewInputPolicy(Workbench& wb, ProgressLink* progress, int progressTotal)
      : wb_(wb), progress_(progress), total_(progressTotal), rowPassMask_(RowPassCheckMask(wb.pass1Iterations)) {}

  bool BeforeRow(PassKind pass, Workbench& wb) {
    const int mask = pass == PassKind::kRows ? rowPassMask_ : kCheckRowMask;
    if ((wb.row & mask) != mask) return true;
    if (pass != PassKind::kFinish && progress_) progress_->Step(total_);
    return !wb_.AbortCheck();
  }
  bool ChecksEachPixel(PassKind, const Workbench&) const { return false; }
  bool BeforePixel(Workbench&) { return true; }
  // With the main pass on workers (parallel_main_pass.h): the checks stay on
  // the dialog's thread, on the same rows. A control that takes a message
  // there only redraws itself and posts its notification, which runs after
  // the pass; it stops the pass before any handler could touch what the
  // workers read.
  bool CallsBeforeMainRow(int row) const { return (row & kCheckRowMask) == kCheckRowMask; }

 private:
  static constexpr int kCheckRowMask = 15;

  static int RowPassCheckMask(int iterations) {
    if (iterations < 1) iterations = 1;
    const int shift = 9 - iterations;
    return shift >= 0 ? 4095 >> shift : 4095;
  }

  Workbench& wb_;
  ProgressLink* progress_;
  int total_;
  int rowPassMask_;
};

// The preview's passes; the main pass through the engine's rows where it
// offers them, on worker threads or on this one (the bytes are those of
// PixelHook on one thread). False when the policy abandoned them; `failed`
// when a worker failed.
bool RunPreviewPasses(Workbench& wb, PreviewInputPolicy& policy, bool& failed) {
  failed = false;
  if (!RunRowPass(wb, policy)) return false;
  if (wb.mainPassEnabled) {
    switch (RunMainPassInRows(wb, policy, PassThreads{})) {
      case MainPassOutcome::kDone: break;
      case MainPassOutcome::kCancelled: return false;
      case MainPassOutcome::kFailed: failed = true; return false;
      case MainPassOutcome::kNotRun:
        if (!RunMainPass(wb, policy)) return false;
        break;
    }
  }
  return RunFinishPass(wb, policy);
}

}  // namespace

std::int16_t Workbench::Render() {
  if (context_.preview) {
    if (previewDriverDepth_ > 0) {
      // Asked from inside the busy driver (a modal loop or a paint within a
      // pass): the driver goes round once more instead.
      restartRequested_ = true;
      return kRenderDone;
    }
    return RenderPreview();
  }
  if (context_.haveHostImage) return RenderFullImage();
  return kRenderDone;
}

bool Workbench::AbortCheck() {
  if (restartRequested_ || abandonRequested_) return true;
  if (!context_.preview || !context_.preview->Image().loaded) return false;
  return context_.preview->ControlInputPending() || restartRequested_ || abandonRequested_;
}

namespace {

// Counts the preview driver as busy for one scope.
class BusyScope {
 public:
  explicit BusyScope(int& depth) : depth_(depth) { ++depth_; }
  ~BusyScope() { --depth_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

std::int16_t Workbench::RenderPreview() {
  BusyScope busy(previewDriverDepth_);
  abandonRequested_ = false;
  for (;;) {
    restartRequested_ = false;
    PreviewLink* preview = context_.preview;
    if (!preview) return kRenderDone;
    PreviewOutcome outcome = PreviewOutcome::kNothingToDo;
    try {
      outcome = RunPreviewPass(*preview);
    } catch (...) {
      // An engine that throws (no memory) leaves no pass marked as running.
      previewPassRunning_ = false;
      row = -1;
      throw;
    }
    switch (outcome) {
      case PreviewOutcome::kOutOfMemory:
        return kRenderOutOfMemory;
      case PreviewOutcome::kAbandoned:
        if (abandonRequested_) {
          // Run again later, by the caller: not now, while the input that
          // stopped the pass still waits in the queue.
          abandonRequested_ = false;
          return kRenderDone;
        }
        continue;  // the controls now hold newer settings
      case PreviewOutcome::kFinished:
        if (restartRequested_) continue;
        return kRenderDone;
      case PreviewOutcome::kNothingToDo:
        return kRenderDone;
    }
  }
}

Workbench::PreviewOutcome Workbench::RunPreviewPass(PreviewLink& preview) {
  if (context_.progress) context_.progress->Step(-1);

  engine_.Begin(*this);
  PackControls(*this);

  PreviewImage& image = preview.Image();
  // Before the first drawing has made the reduced copy there is nothing to
  // render from: the record is packed, and the first drawing runs the pass.
  if (!image.loaded && !image.reduced) return PreviewOutcome::kNothingToDo;

  std::uint8_t lastCopy[kRecordAreaSize];
  std::memcpy(lastCopy, lastRendered, sizeof lastCopy);
  engine_.RecordChanged(*this, context_.record, lastCopy);
  if (RecordsEqual(context_.record, lastRendered) && forceRedraw == 0) {
    history.replaying = false;
    return PreviewOutcome::kNothingToDo;
  }

  image.passStartTime = preview.TickCount();
  BeginPass(*this, image.PassView(), 1.0f, false);
  previewPassRunning_ = true;

  const int prepared = engine_.PrepareEffect(*this);
  if (prepared == kPrepareOutOfMemory) {
    previewPassRunning_ = false;
    row = -1;
    return PreviewOutcome::kOutOfMemory;
  }
  bool completed = false;
  bool failed = false;
  if (prepared == kPrepared) {
    PackControls(*this);
    int total = reducedHeight / 8;
    if (!mainPassEnabled) total /= 2;
    PreviewInputPolicy policy(*this, context_.progress, total);
    completed = RunPreviewPasses(*this, policy, failed);
  }
  previewPassRunning_ = false;
  if (failed) {
    engine_.EndEffect(*this);
    row = -1;
    return PreviewOutcome::kOutOfMemory;
  }
  if (!completed) {
    engine_.EndEffect(*this);
    row = -1;
    return PreviewOutcome::kAbandoned;
  }

  image.converted = false;
  engine_.EndEffect(*this);
  row = -1;
  if (context_.progress) context_.progress->StartEraseTimer();
  if (image.loaded && !image.redrawRequested) preview.DrawNow();
  if (forceRedraw) {
    // Something outside the record changed: shown, but not a new state.
    forceRedraw = 0;
    history.replaying = false;
    return PreviewOutcome::kFinished;
  }
  std::memcpy(lastRendered, context_.record, kRecordAreaSize);
  if (!history.replaying) history.Push(context_.record);
  history.replaying = false;
  return PreviewOutcome::kFinished;
}

std::int16_t Workbench::RenderFullImage() {
  UnpackRecord(*this);
  return static_cast<std::int16_t>(
      RunFullImagePasses(*this, context_.hostImage, context_.scale, context_.hostCallbacks));
}

}  // namespace corvane
