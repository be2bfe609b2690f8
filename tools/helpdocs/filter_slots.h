#pragma once
// What the help's render descriptions may set, per filter: every stored
// parameter by its name in the filter's parameter table, with the filter's
// record identity and field table.

#include <cstdint>
#include <optional>
#include <string>

#include "corvane/presets/field_table.h"
#include "corvane/presets/parameter_table.h"

namespace helpdocs {

struct FilterSlots {
  const char* filter;  // the PiPL name
  std::uint8_t filterId;
  std::uint8_t revision;
  const corvane::FieldTable* table;
  corvane::ParameterTable parameters;

  // The stored parameter of that name; nullptr for none.
  const corvane::ParameterRow* Find(const std::string& name) const;
};

// Throws std::invalid_argument for a filter without help renders.
const FilterSlots& SlotsOf(const std::string& filter);

// The slot value for `text` in the notation of the slot's encoding: a number;
// "x,y" for a pad; "first/second" for a range; "mode:rrggbb" for a colour.
// nullopt when malformed or out of the encoding's bounds.
std::optional<std::int32_t> EncodeSlotValue(corvane::ControlEncoding encoding, const std::string& text);

}  // namespace helpdocs
