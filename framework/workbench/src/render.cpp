// The render driver: preview passes while the dialog is open, one pass over
// the host's whole image after it has closed.
#include <cstring>

#include "corvane/presets/preset_record.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/record_ops.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"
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

}  // namespace

std::int16_t Workbench::Render() {
  if (context_.preview) return RenderPreview();
  if (context_.haveHostImage) return RenderFullImage();
  return kRenderDone;
}

bool Workbench::AbortCheck() {
  if (!context_.preview || !context_.preview->Image().loaded) return false;
  return context_.preview->ControlInputPending();
}

std::int16_t Workbench::RenderPreview() {
  for (;;) {
    PreviewLink* preview = context_.preview;
    if (!preview) return kRenderDone;
    if (context_.progress) context_.progress->Step(-1);

    engine_.Begin(*this);
    PackControls(*this);

    std::uint8_t lastCopy[kRecordAreaSize];
    std::memcpy(lastCopy, lastRendered, sizeof lastCopy);
    engine_.RecordChanged(*this, context_.record, lastCopy);
    if (RecordsEqual(context_.record, lastRendered) && forceRedraw == 0) {
      history.replaying = false;
      return kRenderDone;
    }

    PreviewImage& image = preview->Image();
    image.passStartTime = preview->TickCount();
    BeginPass(*this, image.PassView(), 1.0f, false);

    const int prepared = engine_.PrepareEffect(*this);
    if (prepared == kPrepareOutOfMemory) {
      row = -1;
      return kRenderOutOfMemory;
    }
    bool completed = false;
    if (prepared == kPrepared) {
      PackControls(*this);
      int total = reducedHeight / 8;
      if (!mainPassEnabled) total /= 2;
      PreviewInputPolicy policy(*this, context_.progress, total);
      completed = RunPasses(*this, policy);
    }
    if (!completed) {
      // Abandoned: the controls now hold newer settings.
      engine_.EndEffect(*this);
      row = -1;
      continue;
    }

    image.converted = false;
    engine_.EndEffect(*this);
    row = -1;
    if (context_.progress) context_.progress->StartEraseTimer();
    if (image.loaded && !image.redrawRequested) preview->DrawNow();
    if (forceRedraw) {
      // Something outside the record changed: shown, but not a new state.
      forceRedraw = 0;
      history.replaying = false;
      return kRenderDone;
    }
    std::memcpy(lastRendered, context_.record, kRecordAreaSize);
    if (!history.replaying) history.Push(context_.record);
    history.replaying = false;
    return kRenderDone;
  }
}

std::int16_t Workbench::RenderFullImage() {
  UnpackRecord(*this);
  return static_cast<std::int16_t>(
      RunFullImagePasses(*this, context_.hostImage, context_.scale, context_.hostCallbacks));
}

}  // namespace corvane
