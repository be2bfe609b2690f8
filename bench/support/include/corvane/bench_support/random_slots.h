// Deterministic parameter sets drawn across every slot's range, for the hash
// drivers that check that speed work leaves every output bit as it was.
#pragma once

#include <cstdint>
#include <span>

#include "corvane/presets/control_values.h"
#include "corvane/presets/parameter_table.h"

namespace corvane::bench_support {

// A linear congruential generator: the same numbers on every build.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  // 0 .. count - 1.
  int Roll(int count) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(count));
  }
  int Between(int low, int high) { return low + Roll(high - low + 1); }

 private:
  std::uint32_t state_;
};

// Each slot a value its control can give, encoded as the control stores it;
// holders and buttons keep what `slots` holds.
inline void RollSlots(std::span<const ParameterRow> rows, Dice& dice, std::int32_t* slots) {
  for (const ParameterRow& row : rows) {
    const ValueRange r = row.range;
    std::int32_t& slot = slots[row.slot];
    switch (row.kind) {
      case ControlKind::kRangeSlider: slot = EncodeRange(dice.Between(r.low, r.high), dice.Between(r.low, r.high)); break;
      case ControlKind::kPad: slot = EncodePad(dice.Between(r.low, r.high), dice.Between(r.low, r.high)); break;
      case ControlKind::kColour:
        slot = static_cast<std::int32_t>((static_cast<std::uint32_t>(dice.Roll(4)) << kColourModeShift) |
                                         static_cast<std::uint32_t>(dice.Roll(1 << 24)));
        break;
      case ControlKind::kHolder:
      case ControlKind::kButton: break;
      default: slot = dice.Between(r.low, r.high); break;
    }
  }
}

}  // namespace corvane::bench_support
