// The render driver: preview passes while the dialog is open, one pass over
// the host's whole image after it has closed.
#include <cstring>

#include "corvane/presets/preset_record.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/record_ops.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"

namespace corvane {
namespace {

constexpr int kCheckRowMask = 15;  // input checks and progress steps on rows 15, 31, ...

// The repeated row pass spreads its checks further apart: 15 for one
// iteration, 31 for two, and so on.
int RowPassCheckMask(int iterations) {
  const int shift = 9 - iterations;
  return shift >= 0 ? 4095 >> shift : 4095;
}

bool IsCheckRow(int row, int mask) { return (row & mask) == mask; }

}  // namespace

std::int16_t Workbench::Render() {
  if (context_.preview) return RenderPreview();
  if (context_.haveHostImage) return RenderFullImage();
  return 0;
}

bool Workbench::AbortCheck() {
  if (!context_.preview || !context_.preview->Image().loaded) return false;
  return context_.preview->ControlInputPending();
}

std::int16_t Workbench::RenderPreview() {
  for (;;) {
    PreviewLink* preview = context_.preview;
    if (!preview) return 0;
    if (context_.progress) context_.progress->Step(-1);

    engine_.Begin(*this);
    PackControls(*this);

    std::uint8_t lastCopy[kRecordAreaSize];
    std::memcpy(lastCopy, lastRendered, sizeof lastCopy);
    engine_.RecordChanged(*this, context_.record, lastCopy);
    if (RecordsEqual(context_.record, lastRendered) && forceRedraw == 0) {
      undoReplay = false;
      return 0;
    }

    PreviewImage& image = preview->Image();
    image.passStartTime = preview->TickCount();
    view = image.PassView();
    fullImagePass = false;
    rowStep = 1.0 / view.height;
    columnStep = 1.0 / view.width;
    scale = 1.0f;
    row = 0;
    column = 0;
    y = 0.0;
    x = 0.0;

    const int rc = engine_.PrepareEffect(*this);
    if (rc == -1) {
      row = -1;
      return -108;
    }
    bool completed = false;
    if (rc == 0) {
      PackControls(*this);
      int total = reducedHeight / 8;
      if (!mainPassEnabled) total /= 2;
      completed = RunPreviewPasses(total);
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
      undoReplay = false;
      return 0;
    }
    std::memcpy(lastRendered, context_.record, kRecordAreaSize);
    if (!undoReplay) PushHistory();
    undoReplay = false;
    return 0;
  }
}

bool Workbench::RunPreviewPasses(int total) {
  const int height = view.height;
  const int width = view.width;
  const int iterations = pass1Iterations < 1 ? 1 : pass1Iterations;
  const int rowPassMask = RowPassCheckMask(iterations);

  // A check row: a progress step (when asked), then the abort check.
  auto checkRow = [&](int mask, bool withProgress) {
    if (!IsCheckRow(row, mask)) return true;
    if (withProgress && context_.progress) context_.progress->Step(total);
    return !AbortCheck();
  };

  for (pass1Iteration = 0; pass1Iteration < iterations; ++pass1Iteration) {
    y = 0.0;
    for (row = 0; row < height; ++row) {
      if (!checkRow(rowPassMask, true)) return false;
      engine_.RowHook(*this);
      x = 0.0;
      for (column = 0; column < width; ++column) {
        engine_.FirstPassPixel(*this);
        x += columnStep;
      }
      y += rowStep;
    }
  }

  if (mainPassEnabled) {
    y = 0.0;
    for (row = 0; row < height; ++row) {
      if (!checkRow(kCheckRowMask, true)) return false;
      x = 0.0;
      for (column = 0; column < width; ++column) {
        engine_.PixelHook(*this);
        x += columnStep;
      }
      y += rowStep;
    }
  }

  y = 0.0;
  for (row = 0; row < height; ++row) {
    if (!checkRow(kCheckRowMask, false)) return false;
    x = 0.0;
    for (column = 0; column < width; ++column) {
      engine_.ThirdPassPixel(*this);
      x += columnStep;
    }
    y += rowStep;
  }
  return true;
}

std::int16_t Workbench::RenderFullImage() {
  UnpackRecord(*this);
  return static_cast<std::int16_t>(
      RunFullImagePasses(*this, context_.hostImage, context_.scale, context_.hostCallbacks));
}

}  // namespace corvane
