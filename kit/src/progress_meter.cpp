#include "corvane/kit/progress_meter.h"

#include <algorithm>

#include "corvane/kit/compose.h"
#include "held_window_surface.h"

namespace corvane::kit {

ProgressMeter::ProgressMeter(DialogContext& context, platform::Rect strip, uint32_t cellId)
    : context_(context), strip_(strip) {
  if (context.instance != nullptr) cell_ = std::make_unique<SkinBitmap>(*context.instance, cellId);
  // A missing cell picture (no width) gives a meter without cells, which draws nothing.
  const int cellWidth = cell_ != nullptr ? cell_->Width() : 0;
  cells_ = cellWidth > 0 ? std::max(0, strip.Width() / cellWidth) : 0;
  strip_.bottom = strip_.top + (cell_ != nullptr ? cell_->Height() : 0);
  if (context_.host != nullptr) context_.host->SetProgressMeter(this);
}

ProgressMeter::~ProgressMeter() {
  if (context_.host != nullptr) context_.host->SetProgressMeter(nullptr);
}

void ProgressMeter::Step(int n) {
  if (n < -1) return;
  if (n == -1) {
    HeldWindowSurface held(context_, HeldWindowSurface::Take::WhenNoneIsCurrent);
    if (held.Get() != nullptr) TileBackground(context_, *held.Get(), strip_);
    counter_ = 0;
    lastCell_ = -1;
    return;
  }
  if (cells_ == 0) return;
  const int steps = std::max(n, cells_);
  const int cell = int(int64_t(cells_) * counter_ / steps);
  if (cell != lastCell_) {
    // The window surface only for a step that draws: taking it costs a
    // comparison of the whole surface on some platforms (Win32).
    HeldWindowSurface held(context_, HeldWindowSurface::Take::WhenNoneIsCurrent);
    if (held.Get() != nullptr) cell_->DrawKeyed(*held.Get(), strip_.left + cell * cell_->Width(), strip_.top);
    lastCell_ = cell;
  }
  counter_ = std::min(counter_ + 1, steps - 1);
}

void ProgressMeter::ArmReset() {
  if (context_.window != nullptr) platform::SetTimer(context_.window, kProgressTimerId, kProgressResetMilliseconds);
}

}  // namespace corvane::kit
