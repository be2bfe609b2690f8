#pragma once
// What the help's render descriptions may set, per filter: the parameter
// slots by name and how each encodes its value, with the filter's record
// identity and field table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corvane/presets/field_table.h"

namespace helpdocs {

enum class SlotKind {
  kPlain,   // one number
  kPad,     // "x,y": (y << 7) + x
  kRange,   // "first/second": (second << 9) + first
  kColour,  // "mode:rrggbb": (mode << 24) + (blue << 16) + (green << 8) + red
};

struct NamedSlot {
  const char* name;
  int slot;
  SlotKind kind;
};

struct FilterSlots {
  const char* filter;  // the PiPL name
  std::uint8_t filterId;
  std::uint8_t revision;
  const corvane::FieldTable* table;
  std::vector<NamedSlot> slots;

  const NamedSlot* Find(const std::string& name) const;
};

// Throws std::invalid_argument for a filter without help renders.
const FilterSlots& SlotsOf(const std::string& filter);

// The slot value for `text` in the slot's notation; nullopt when malformed.
std::optional<std::int32_t> EncodeSlotValue(SlotKind kind, const std::string& text);

}  // namespace helpdocs
