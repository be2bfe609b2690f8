// The filters' parameter tables: each control's values fit the field that
// stores them, and every reset value is one the control can show.
#include <gtest/gtest.h>

#include <cstdint>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/crestmark/crestmark_params.h"
#include "corvane/presets/control_values.h"
#include "corvane/presets/parameter_table.h"
#include "corvane/tessaform/tessaform_params.h"

namespace corvane {
namespace {

// The largest value the control can hand out, encoded.
std::uint32_t LargestValue(const ParameterRow& row) {
  // Encodes the largest value a control can produce: for pad and range both halves take
  // range.high, and a colour control is measured with kColourTransparent and 255 in each channel.
  const int high = row.range.high;
  switch (row.encoding) {
    case ControlEncoding::kPad: return static_cast<std::uint32_t>(EncodePad(high, high));
    case ControlEncoding::kRange: return static_cast<std::uint32_t>(EncodeRange(high, high));
    case ControlEncoding::kColour: return static_cast<std::uint32_t>(EncodeColour(kColourTransparent, 255, 255, 255));
    case ControlEncoding::kNumber: return static_cast<std::uint32_t>(high);
  }
  // Reached only for an encoding outside the four cases.
  return 0;
}

bool Within(int value, ValueRange range) { return value >= range.low && value <= range.high; }

// Decodes the reset value the way the control encodes it and checks each half against the row's
// range; colour resets are accepted without a check.
bool ResetWithinRange(const ParameterRow& row) {
  const std::int32_t v = row.reset.value;
  switch (row.encoding) {
    case ControlEncoding::kPad: return Within(DecodePad(v).x, row.range) && Within(DecodePad(v).y, row.range);
    case ControlEncoding::kRange:
      return Within(DecodeRange(v).first, row.range) && Within(DecodeRange(v).second, row.range);
    case ControlEncoding::kColour: return true;
    case ControlEncoding::kNumber: return Within(v, row.range);
  }
  return false;
}

TEST(ParameterTables, ControlValuesFitTheirFieldsAndResetsLieInRange) {
  const std::pair<const char*, ParameterTable> tables[] = {{"Aqualume", aqualume::kAqualumeParameters},
                                                           {"Crestmark", crestmark::kCrestmarkParameters},
                                                           {"Tessaform", tessaform::kTessaformParameters}};
  for (const auto& [filter, rows] : tables) {
    for (const ParameterRow& row : rows) {
      SCOPED_TRACE(std::string(filter) + " " + row.name);
      EXPECT_EQ(row.encoding, EncodingOf(row.kind));
      // Only widths 1 to 31 are compared, since 1u << 32 would be undefined; e.g. a 7-bit field
      // needs a largest value of at most 127.
      if (row.bits > 0 && row.bits < 32) {
        EXPECT_LT(LargestValue(row), 1u << row.bits);
      }
      // Holder and colour rows may have a negative low bound; every other kind must start at 0 or
      // above.
      if (row.kind != ControlKind::kHolder && row.kind != ControlKind::kColour) {
        EXPECT_GE(row.range.low, 0);
      }
      if (row.reset.resets) {
        EXPECT_TRUE(ResetWithinRange(row)) << row.reset.value;
      }
    }
  }
}

// Reset All keeps what the table says it keeps and sets everything else.
TEST(ParameterTables, ResetsTouchOnlyTheSlotsThatReset) {
  std::int32_t slots[tessaform::kSlotCount];
  // Every slot starts at −7, so a slot still holding −7 afterwards is one ApplyResets left alone.
  for (std::int32_t& slot : slots) slot = -7;
  ApplyResets(tessaform::kTessaformParameters, slots);
  EXPECT_EQ(slots[tessaform::kPatternId], -7);
  EXPECT_EQ(slots[tessaform::kPatternSelector], -7);
  EXPECT_EQ(slots[tessaform::kBackgroundColor], -7);
  EXPECT_EQ(slots[tessaform::kShiftVertical], 99);
  EXPECT_EQ(slots[tessaform::kRelief], EncodePad(25, 25));
  EXPECT_EQ(slots[tessaform::kImageBrightness], EncodeRange(50, 0));
  EXPECT_EQ(slots[tessaform::kDeformationMode], 1);
}

}  // namespace
}  // namespace corvane
