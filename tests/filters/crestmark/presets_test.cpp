/*
 * Checks the factory preset table and the resources built from it: the names and their order, the
 * default preset counted back from the end of the table, each resource's size, header bytes and
 * trailing byte pairs, and that unpacking a resource through a workbench gives the preset's slots
 * back. The second test packs a record with chosen layer-3 values, then overwrites its revision
 * byte with 0, 1 and 2 before unpacking. Only revision 0 should bring the six layer-3 sliders back
 * to their reset values; shape, gap, convexity and visibility keep what was stored.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "corvane/presets/preset_record.h"
#include "corvane/workbench/record_ops.h"
#include "render_fixture.h"

namespace corvane::crestmark {
namespace {

TEST(FactoryPresets, NamesInResourceOrder) {
  // Ascending name order; with these ten names FLOOR_TILES sits at index 3, so the check below
  // needs kFactoryPresetCount - kDefaultPresetOffset to come to 3.
  const char* const names[] = {"BARBED",    "BLOSSOM",   "CLINCHERS",    "FLOOR_TILES", "LION_SHIELD",
                               "ORNAMENT",  "PIPELINES", "STAINEDGLASS", "STARLETS",    "STROKES"};
  for (int i = 0; i < kFactoryPresetCount; ++i) EXPECT_STREQ(kFactoryPresets[i].name, names[i]);
  // The list starts on the fourth factory preset, whatever the user presets.
  EXPECT_STREQ(kFactoryPresets[kFactoryPresetCount - kDefaultPresetOffset].name, "FLOOR_TILES");
}

TEST(FactoryPresets, ResourcesAreValidAndUnpackToTheirSlots) {
  for (const FactoryPreset& preset : kFactoryPresets) {
    // Each resource is a record of kRecordSize bytes followed by 32 byte pairs: the first 8 pairs
    // must be (1, 3) and the other 24 must be (2, 3).
    const std::vector<std::uint8_t> resource = FactoryResource(kFactoryPresetSet, preset);
    ASSERT_EQ(resource.size(), kFactoryResourceSize);
    EXPECT_TRUE(IsValidRecord(kFilterId, resource.data())) << preset.name;
    EXPECT_EQ(resource[kRecordFilterIdOffset], kFilterId);
    EXPECT_EQ(resource[kRecordRevisionOffset], kRevision);
    for (int pair = 0; pair < 32; ++pair) {
      EXPECT_EQ(resource[kRecordSize + 2 * pair], pair < 8 ? 1 : 2) << preset.name;
      EXPECT_EQ(resource[kRecordSize + 2 * pair + 1], 3) << preset.name;
    }

    // Unpacking needs a workbench around the context but renders nothing, so a small engine width
    // of 8 is enough.
    RunContext context(kCrestmarkFieldTable, kFilterId, kRevision, "");
    std::unique_ptr<EmblemEngine> engine = EmblemEngine::Create(8);
    Workbench wb(context, *engine);
    // Only the record part is copied into the context; the trailing byte pairs are not part of the
    // record that UnpackRecord reads.
    std::memcpy(context.record, resource.data(), kRecordSize);
    UnpackRecord(wb);
    for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(wb.params[slot], preset.slots[slot]) << preset.name << " slot " << slot;
  }
}

// A record of revision 0 gets layer 3's sliders reset; its shape and toggles stay.
TEST(PostUnpack, RevisionZeroResetsLayerThreeSliders) {
  // The stored values differ from the reset values (20 for the shifts, 50 for the other sliders),
  // so a reset is visible. Visibility 0 and shape 17 also differ from the defaults, which shows
  // that they survive.
  std::vector<std::int32_t> slots = testing::DefaultSlots();
  const struct {
    int slot, stored;
  } layer3[] = {{kLayer3ShiftVertical, 3},  {kLayer3ShiftHorizontal, 37}, {kLayer3Intensity, 99},
                {kLayer3Frequency, 1},      {kLayer3Expander, 77},        {kLayer3Rotation, 12},
                {kLayer3Shape, 17},         {kLayer3Gap, 2},              {kLayer3Convexity, 2},
                {kLayer3Visibility, 0}};
  for (const auto& f : layer3) slots[f.slot] = f.stored;

  for (std::uint8_t revision : {0, 1, 2}) {
    RunContext context(kCrestmarkFieldTable, kFilterId, kRevision, "");
    std::unique_ptr<EmblemEngine> engine = EmblemEngine::Create(8);
    Workbench wb(context, *engine);
    // PackRecord writes the current kRevision; the next line then overwrites that byte, so
    // UnpackRecord sees an older record.
    PackRecord(kCrestmarkFieldTable, slots.data(), kFilterId, kRevision, context.record);
    context.record[kRecordRevisionOffset] = revision;
    UnpackRecord(wb);
    EXPECT_EQ(wb.params[kLayer3ShiftVertical], revision == 0 ? 20 : 3);
    EXPECT_EQ(wb.params[kLayer3ShiftHorizontal], revision == 0 ? 20 : 37);
    EXPECT_EQ(wb.params[kLayer3Intensity], revision == 0 ? 50 : 99);
    EXPECT_EQ(wb.params[kLayer3Frequency], revision == 0 ? 50 : 1);
    EXPECT_EQ(wb.params[kLayer3Expander], revision == 0 ? 50 : 77);
    EXPECT_EQ(wb.params[kLayer3Rotation], revision == 0 ? 50 : 12);
    EXPECT_EQ(wb.params[kLayer3Shape], 17);
    EXPECT_EQ(wb.params[kLayer3Gap], 2);
    EXPECT_EQ(wb.params[kLayer3Convexity], 2);
    EXPECT_EQ(wb.params[kLayer3Visibility], 0);
  }
}

}  // namespace
}  // namespace corvane::crestmark
