// The factory preset records the build carries as resources.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/presets/preset_record.h"
#include "corvane/presets/record_fields.h"

namespace {

using namespace corvane::aqualume;

// Each preset's 64-byte resource must pass IsValidRecord for kFilterId and unpack to exactly the
// preset's slots. Bytes 4 and 63 are fixed for all presets, and byte 5 is 2 only for DRAPES and 1
// otherwise.
TEST(FactoryPresets, RecordsAreValidAndUnpackToTheirSlots) {
  for (const FactoryPreset& preset : kFactoryPresets) {
    const std::vector<std::uint8_t> resource = corvane::FactoryResource(kFactoryPresetSet, preset);
    ASSERT_EQ(resource.size(), 64u);
    const std::uint8_t* record = resource.data();
    EXPECT_TRUE(corvane::IsValidRecord(kFilterId, record)) << preset.name;
    EXPECT_EQ(record[4], 3) << preset.name;
    EXPECT_EQ(record[5], std::string(preset.name) == "DRAPES" ? 2 : 1) << preset.name;
    EXPECT_EQ(record[63], 0) << preset.name;

    std::int32_t slots[corvane::kParamBlockSlots] = {};
    corvane::UnpackRecord(kAqualumeFieldTable, corvane::ParamSlots(slots), record, {});
    for (int slot = 0; slot < kSlotCount; ++slot) {
      EXPECT_EQ(slots[slot], preset.slots[slot]) << preset.name << " slot " << slot;
    }
  }
}

TEST(FactoryPresets, NamesAndDefault) {
  const char* names[] = {"BOW", "DANCE_FLOOR", "DRAPES", "GALAXY", "GRIDDLE", "JEWEL_MOUNTING",
                         "OCTAGONAL_STAR", "STREAMLINE", "BROOKSHINE", "WHIRLPOOL"};
  // Order matters because other tests index the table directly, such as the dialog run test
  // reading index 1 as DANCE_FLOOR.
  for (int i = 0; i < kFactoryPresetCount; ++i) EXPECT_STREQ(kFactoryPresets[i].name, names[i]);
  EXPECT_STREQ(kDefaultFactoryPreset, "GRIDDLE");
  // Encodings of the compound controls as the records store them.
  EXPECT_EQ(corvane::EncodePad(15, 0), 15);
  // The second argument sits nine bits above the first, so (95, 10) encodes to 5120 + 95 = 5215.
  EXPECT_EQ(corvane::EncodeRange(95, 10), (10 << 9) + 95);
  EXPECT_EQ(corvane::EncodeColour(3, 227, 217, 203), 0x03CBD9E3);
}

}  // namespace
