// A filter's parameter table: one row per ParamBlock slot, in slot order,
// with everything the program knows about the slot: its name, the kind of
// control that edits it (and so how the control encodes its state), the values
// it takes, what "Reset All" puts into it and how many bits it takes in a
// record. The filter's field table and reset values are made from its rows,
// and a dialog walks the rows to build its controls' value handling.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "corvane/presets/control_values.h"
#include "corvane/presets/field_table.h"

namespace corvane {

// The control that edits a slot; the kind fixes the slot's encoding.
enum class ControlKind : std::uint8_t {
  kSlider,          // a thumb on a horizontal track: its position
  kVerticalSlider,  // a thumb on a vertical track: its position
  kRangeSlider,     // two thumbs on one track: a RangeValue
  kPad,             // a thumb moved in two directions: a PadValue
  kSelector,        // a state number: shape gallery, picture selector, mode list
  kToggle,          // kToggleOff or kToggleOn (odd values while pressed)
  kColour,          // colour selector: a ColourValue
  kHolder,          // an invisible control that holds a number the filter sets
  kButton,          // shows something but holds no value; never stored
};

// How the slot's integer is built from the control's state (control_values.h).
enum class ControlEncoding : std::uint8_t {
  kNumber,  // the value itself
  kPad,
  kRange,
  kColour,
};

constexpr ControlEncoding EncodingOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kRangeSlider: return ControlEncoding::kRange;
    case ControlKind::kPad: return ControlEncoding::kPad;
    case ControlKind::kColour: return ControlEncoding::kColour;
    default: return ControlEncoding::kNumber;
  }
}

// The values a slot takes; for a range slider those of each thumb, for a pad
// those of each axis. Colours and buttons have none.
struct ValueRange {
  std::int32_t low = 0;
  std::int32_t high = 0;
};
constexpr ValueRange kAnyInt32{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
constexpr ValueRange kNoRange{0, 0};
constexpr ValueRange kToggleRange{kToggleOff, kToggleOn};

// What "Reset All" does to a slot: set the (encoded) value, or keep the slot.
struct ResetRule {
  bool resets = false;
  std::int32_t value = 0;
};
constexpr ResetRule ResetTo(std::int32_t value) { return {true, value}; }
constexpr ResetRule kKeepsValue{};

struct ParameterRow {
  std::uint8_t slot;  // its index in the table
  const char* name;   // as the filter's slot enum spells it, without the k
  ControlKind kind;
  ControlEncoding encoding;
  ValueRange range;
  std::uint8_t bits;  // record field width, 1..32; 0: not stored
  ResetRule reset;
};

constexpr ParameterRow Parameter(int slot, const char* name, ControlKind kind, ValueRange range, int bits,
                                 ResetRule reset) {
  return {static_cast<std::uint8_t>(slot), name, kind, EncodingOf(kind), range, static_cast<std::uint8_t>(bits),
          reset};
}

using ParameterTable = std::span<const ParameterRow>;

// Row i describes slot i, only buttons go unstored, widths are at most 32, and
// `order` names every stored slot exactly once and no other.
constexpr bool IsConsistentLayout(ParameterTable rows, std::span<const std::uint8_t> order) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ParameterRow& row = rows[i];
    if (row.slot != i || row.bits > 32 || (row.bits == 0) != (row.kind == ControlKind::kButton)) return false;
    int seen = 0;
    for (std::uint8_t slot : order) seen += slot == row.slot ? 1 : 0;
    if (seen != (row.bits != 0 ? 1 : 0)) return false;
  }
  for (std::uint8_t slot : order) {
    if (slot >= rows.size()) return false;
  }
  return true;
}

// The field table of a record that stores the slots in `order`, each with its
// row's width, ended by the terminator.
template <std::size_t kSlots, std::size_t kFields>
constexpr std::array<FieldEntry, kFields + 1> MakeFieldEntries(const std::array<ParameterRow, kSlots>& rows,
                                                               const std::array<std::uint8_t, kFields>& order) {
  std::array<FieldEntry, kFields + 1> entries{};
  for (std::size_t i = 0; i < kFields; ++i) entries[i] = {order[i], rows[order[i]].bits};
  entries[kFields] = {kFieldTableEnd, 0};
  return entries;
}

// Puts the reset value into every slot whose row resets; the others keep theirs.
void ApplyResets(ParameterTable rows, std::int32_t* slots);

// Puts the reset values of the listed slots into them.
void ApplyResets(ParameterTable rows, std::span<const int> which, std::int32_t* slots);

}  // namespace corvane
