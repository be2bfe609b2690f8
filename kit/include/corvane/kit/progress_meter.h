#pragma once
// The strip of small bars that fills while a preview pass renders: one more
// cell whenever the pass has gone a cell's share further, wiped 50 ms after
// the pass through the dialog's timer 1000. Not a control: the dialog owns
// it, and the run's host (the render passes) steps it.

#include <cstdint>
#include <memory>

#include "corvane/kit/dialog_context.h"
#include "corvane/kit/skin_bitmap.h"

namespace corvane::kit {

inline constexpr uintptr_t kProgressTimerId = 1000;
inline constexpr uint32_t kProgressResetMilliseconds = 50;

class ProgressMeter {
 public:
  // The strip covers `strip` from its left, as many whole cells as fit; its
  // height is the cell picture's. Registers with the dialog's host, if any.
  ProgressMeter(DialogContext& context, platform::Rect strip, uint32_t cellId);
  ~ProgressMeter();
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  // n = -1 wipes the strip and starts again. n >= 0 is one step of a pass of
  // n steps (at least as many as there are cells): the cell the count has
  // reached is drawn when it was not the last drawn, then the count moves on
  // (at most to the pass's last step).
  void Step(int n);
  // Starts the dialog's timer 1000 (50 ms); its handler calls Step(-1) and
  // stops the timer.
  void ArmReset();

  const platform::Rect& Strip() const { return strip_; }
  int Cells() const { return cells_; }
  int Counter() const { return counter_; }
  int LastCell() const { return lastCell_; }

 private:
  DialogContext& context_;
  platform::Rect strip_;
  std::unique_ptr<SkinBitmap> cell_;
  int counter_ = 0;
  int cells_ = 0;
  int lastCell_ = -1;
};

}  // namespace corvane::kit
