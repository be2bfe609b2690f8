/*
 * Looks up each filter's slot table and parses the text values of render descriptions into slot
 * values. SlotsOf picks one of three fixed FilterSlots by name, and Find looks up a stored
 * parameter row within one. EncodeSlotValue checks the text for a slot's encoding and hands the
 * parsed parts to the corvane encoders.
 */
#include "filter_slots.h"

#include <cstdlib>
#include <stdexcept>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/crestmark/crestmark_params.h"
#include "corvane/presets/control_values.h"
#include "corvane/tessaform/tessaform_params.h"

namespace helpdocs {

namespace {

namespace aq = corvane::aqualume;
namespace cm = corvane::crestmark;
namespace tf = corvane::tessaform;

// The whole text must be consumed: "12" passes, while "12x" and "" fail. strtol also accepts a
// sign, so callers check bounds themselves.
bool ParseInt(const std::string& text, long& value, int base = 10) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, base);
  return end != nullptr && *end == '\0';
}

// "a<separator>b" with both numbers in 0..high.
bool ParsePair(const std::string& text, char separator, long high, long& a, long& b) {
  // Splits at the first separator: "3,70" gives 3 and 70. A second separator stays in b's text and
  // makes ParseInt fail.
  const std::size_t cut = text.find(separator);
  return cut != std::string::npos && ParseInt(text.substr(0, cut), a) && ParseInt(text.substr(cut + 1), b) &&
         a >= 0 && b >= 0 && a <= high && b <= high;
}

}  // namespace

const corvane::ParameterRow* FilterSlots::Find(const std::string& name) const {
  for (const corvane::ParameterRow& row : parameters)
    if (row.bits != 0 && name == row.name) return &row;
  return nullptr;
}

const FilterSlots& SlotsOf(const std::string& filter) {
  // These are built on the first call and kept for the program's life, so returned references stay
  // valid.
  static const FilterSlots kAqualume{"Aqualume", aq::kFilterId, aq::kRevision, &aq::kAqualumeFieldTable,
                                     aq::kAqualumeParameters};
  static const FilterSlots kCrestmark{"Crestmark", cm::kFilterId, cm::kRevision, &cm::kCrestmarkFieldTable,
                                      cm::kCrestmarkParameters};
  static const FilterSlots kTessaform{"Tessaform", tf::kFilterId, tf::kRevision, &tf::kTessaformFieldTable,
                                      tf::kTessaformParameters};
  for (const FilterSlots* slots : {&kAqualume, &kCrestmark, &kTessaform})
    if (filter == slots->filter) return *slots;
  throw std::invalid_argument("no help renders for the filter " + filter);
}

std::optional<std::int32_t> EncodeSlotValue(corvane::ControlEncoding encoding, const std::string& text) {
  long a = 0, b = 0;
  switch (encoding) {
    case corvane::ControlEncoding::kNumber:
      if (!ParseInt(text, a)) return std::nullopt;
      return static_cast<std::int32_t>(a);
    case corvane::ControlEncoding::kPad:
      if (!ParsePair(text, ',', corvane::kPadAxisMask, a, b)) return std::nullopt;
      return corvane::EncodePad(static_cast<int>(a), static_cast<int>(b));
    case corvane::ControlEncoding::kRange:
      if (!ParsePair(text, '/', corvane::kRangeThumbMask, a, b)) return std::nullopt;
      return corvane::EncodeRange(static_cast<int>(a), static_cast<int>(b));
    case corvane::ControlEncoding::kColour: {
      const std::size_t cut = text.find(':');
      // Exactly six characters must follow the colon, parsed as hex: "2:ff8000" gives mode 2 and
      // 0xff8000, split below into 255, 128, 0.
      if (cut == std::string::npos || text.size() != cut + 7 || !ParseInt(text.substr(0, cut), a) || a < 0 ||
          a > static_cast<long>(corvane::kColourModeMask) || !ParseInt(text.substr(cut + 1), b, 16))
        return std::nullopt;
      return corvane::EncodeColour(static_cast<int>(a), (b >> 16) & 0xFF, (b >> 8) & 0xFF, b & 0xFF);
    }
  }
  // Reached only for an encoding value outside the four cases.
  return std::nullopt;
}

}  // namespace helpdocs
