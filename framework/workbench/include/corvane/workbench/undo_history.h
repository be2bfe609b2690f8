// The undo history of a run: the record areas of the completed preview
// passes, a position in them and a top that redo may reach.
#pragma once

#include <cstdint>

namespace corvane {

class UndoHistory {
 public:
  static constexpr int kSlots = 200;
  static constexpr int kWrapSlot = 50;  // where pushing continues after slot 199
  static constexpr int kAreaSize = 256;

  // A new completed state: the slot after the position, which becomes the
  // top (states that were undone are gone).
  void Push(const std::uint8_t* area);

  // Moves one state back (delta -1) or forward (+1), never below slot 1 nor
  // above the top, and returns the state there. Null while no state has been
  // completed; nothing moves then.
  const std::uint8_t* Step(int delta);

  int position() const { return position_; }  // slot of the state now shown
  int top() const { return top_; }            // highest slot redo may reach
  const std::uint8_t* Slot(int slot) const { return slots_[slot]; }

  // Set by undo and redo: the pass that shows the restored state is not a new state.
  bool replaying = false;

 private:
  int position_ = 0;
  int top_ = 0;
  std::uint8_t slots_[kSlots][kAreaSize] = {};
};

}  // namespace corvane
