/*
 * Keeps completed record areas in numbered slots; slot 0 is never written, and Step clamps to
 * slots 1 through top_.
 */
#include "corvane/workbench/undo_history.h"

#include <cstring>

namespace corvane {

void UndoHistory::Push(const std::uint8_t* area) {
  ++position_;
  // Past the last slot it wraps to kWrapSlot rather than 0.
  if (position_ >= kSlots) position_ = kWrapSlot;
  // A push drops any redo entries above the new position.
  top_ = position_;
  std::memcpy(slots_[position_], area, kAreaSize);
}

const std::uint8_t* UndoHistory::Step(int delta) {
  if (top_ == 0) return nullptr;  // nothing completed yet
  int position = position_ + delta;
  if (position < 1) position = 1;
  if (position > top_) position = top_;
  position_ = position;
  return slots_[position_];
}

}  // namespace corvane
