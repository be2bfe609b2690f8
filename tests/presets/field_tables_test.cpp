/*
 * Checks the three filters' field tables, which list in order the slot and bit width each stored
 * value takes in a record's bit stream, and the packing built on them. Structural tests count
 * fields and bits, require each slot once and fix the exact order and where the stream ends.
 * Round-trip tests pack a parameter block through SlotControls with PackControls and read it back
 * with UnpackRecord. The Tessaform tests compare packed factory presets byte for byte with
 * published hex records and decode one of them slot by slot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/crestmark/crestmark_params.h"
#include "corvane/presets/factory_preset.h"
#include "corvane/presets/preset_record.h"
#include "corvane/presets/record_fields.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"

namespace corvane {
namespace {

using Record = std::array<std::uint8_t, kRecordSize>;
using Params = std::array<std::int32_t, kParamBlockSlots>;

// Controls that hand out the values of a parameter block.
class SlotControls : public ControlTable {
 public:
  // Keeps its own copy of the block: SetValue changes that copy, never the caller's array.
  explicit SlotControls(const Params& values) : values_(values) {}
  int Count() override { return kParamBlockSlots; }
  std::int32_t GetValue(int position) override { return values_[position]; }
  void SetValue(int position, std::int32_t value) override { values_[position] = value; }

 private:
  Params values_;
};

// One filter's expected shape: field and bit totals, the number of slots, and the slots the table
// leaves out of the record.
struct TableCase {
  const char* name;
  const FieldTable* table;
  int fields;
  int bits;
  int slotCount;
  std::vector<int> unstoredSlots;
};

TEST(FieldTablesTest, TotalsSlotsAndWidths) {
  const TableCase cases[] = {
      {"Aqualume", &kAqualumeFieldTable, 31, 243, aqualume::kSlotCount, {}},
      {"Tessaform", &kTessaformFieldTable, 34, 325, tessaform::kSlotCount, {tessaform::kPatternSelector}},
      {"Crestmark", &kCrestmarkFieldTable, 41, 287, crestmark::kSlotCount, {}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountFields(c.table->entries), c.fields);
    EXPECT_EQ(CountFieldBits(c.table->entries), c.bits);
    // The whole stream, from its start bit through the table's last field, must end below the
    // record's reserved bit.
    EXPECT_LT(kRecordStreamStartBit + c.bits, kRecordReservedBit);

    // A multiset so that a slot listed twice shows up as a count of 2 rather than being folded
    // into one entry.
    std::multiset<int> slots;
    for (int i = 0; i < c.fields; ++i) {
      const FieldEntry& entry = c.table->entries[i];
      EXPECT_GE(entry.width, 1);
      EXPECT_LE(entry.width, 32);
      slots.insert(entry.slot);
    }
    // Every slot below slotCount must appear exactly once, except the unstored ones, which must
    // not appear at all.
    for (int slot = 0; slot < c.slotCount; ++slot) {
      const bool unstored = std::count(c.unstoredSlots.begin(), c.unstoredSlots.end(), slot) > 0;
      EXPECT_EQ(slots.count(slot), unstored ? 0u : 1u) << "slot " << slot;
    }
    EXPECT_EQ(static_cast<int>(slots.size()), c.fields);  // nothing beyond the filter's slots
  }
}

// The record layouts are a stored format: the tables made from the parameter
// rows must list exactly these (slot, width) pairs in this order.
TEST(FieldTablesTest, FieldsInStoredOrder) {
  using Fields = std::vector<std::pair<int, int>>;
  // The widths add up to the bit totals above, e.g. Aqualume's 31 pairs sum to 243 bits. Slots are
  // not in ascending order (4, 6, 8, 10, 12 come before 5, 7, 9, 11, 13), and this order is the
  // order of the stream.
  const Fields aqualume = {{0, 9},   {1, 9},  {2, 9},  {3, 9},   {4, 7},  {6, 7},  {8, 7},  {10, 7},
                           {12, 6},  {5, 7},  {7, 7},  {9, 7},   {11, 7}, {13, 6}, {14, 14}, {15, 16},
                           {16, 26}, {17, 7}, {18, 7}, {19, 14}, {20, 7}, {21, 7}, {22, 7}, {23, 7},
                           {24, 7},  {25, 4}, {26, 4}, {27, 4},  {28, 4}, {29, 2}, {30, 2}};
  const Fields crestmark = {{0, 7},  {1, 7},  {2, 7},  {3, 7},  {4, 7},  {6, 7},  {8, 7},   {10, 6}, {5, 7},
                            {7, 7},  {9, 7},  {11, 6}, {12, 26}, {13, 7}, {14, 7}, {16, 7},  {17, 7}, {18, 4},
                            {19, 4}, {20, 7}, {21, 4}, {22, 4}, {23, 4}, {24, 4}, {25, 7},  {26, 7}, {27, 7},
                            {28, 7}, {15, 18}, {29, 7}, {30, 7}, {31, 7}, {32, 7}, {33, 7}, {34, 7}, {35, 7},
                            {36, 6}, {37, 7}, {38, 4}, {39, 4}, {40, 4}};
  // Tessaform has no pair for slot 3, and its slot 2 is the only 32-bit field in the three tables.
  const Fields tessaform = {{0, 8},   {1, 8},   {2, 32}, {4, 2},  {5, 7},   {6, 7},   {7, 7},   {8, 7},  {9, 7},
                            {10, 7},  {11, 7},  {12, 18}, {13, 2}, {14, 6},  {15, 18}, {16, 7},  {17, 2}, {18, 7},
                            {19, 7},  {20, 26}, {21, 18}, {22, 7}, {23, 7},  {24, 14}, {25, 7},  {26, 14}, {27, 14},
                            {28, 7},  {29, 2},  {30, 7},  {31, 7}, {32, 18}, {33, 4},  {34, 7}};
  const std::pair<const FieldTable*, const Fields*> cases[] = {
      {&kAqualumeFieldTable, &aqualume}, {&kCrestmarkFieldTable, &crestmark}, {&kTessaformFieldTable, &tessaform}};
  for (const auto& [table, expected] : cases) {
    Fields actual;
    // Walks the entries up to the kFieldTableEnd sentinel rather than a stored count.
    for (int i = 0; table->entries[i].slot != kFieldTableEnd; ++i) {
      actual.emplace_back(table->entries[i].slot, table->entries[i].width);
    }
    EXPECT_EQ(actual, *expected);
  }
}

TEST(FieldTablesTest, StreamEndsWhereTheRecordFormatSays) {
  // Each end bit exceeds that filter's bit total by the same 48 (291 − 243, 373 − 325, 335 − 287),
  // so the stream must begin at bit 48 for all three checks to pass.
  const std::pair<const FieldTable*, int> cases[] = {
      {&kAqualumeFieldTable, 291}, {&kTessaformFieldTable, 373}, {&kCrestmarkFieldTable, 335}};
  for (const auto& [table, endBit] : cases) {
    Record record{};
    int cursor = kRecordStreamStartBit;
    // Reading from an all-zero record only serves to move cursor: ReadBits advances it by each
    // width in turn, ending at the start bit plus the table's total.
    for (int i = 0; table->entries[i].slot != kFieldTableEnd; ++i) ReadBits(record.data(), cursor, table->entries[i].width);
    EXPECT_EQ(cursor, endBit);
  }
}

// The ten factory records of Tessaform as they have always been published;
// the filter's preset table must pack to exactly these bytes.
struct PublishedRecord {
  const char* name;
  const char* hex;
};
const PublishedRecord kPublishedTessaformRecords[] = {
    {"CANVAS",
     "f6be55890400c6c6db2ca5a9193e4c993264c985000132800020031e6f4f26000a14044a81429326280550aa0000000000000000000000000000000000000000"},
    {"COARSE",
     "459d416e0400c6c6999d470719264c993264c98f000130000000031e6f4f26000a1488f2818f9326281e78260000000000000000000000000000000000000000"},
    {"FRAMEBOARD",
     "7c9a7ef50400c6c6ec5de89d264c4c993264c98001c62181c0c40157146726000a1449aa878f1326003178260020000000000000000000000000000000000000"},
    {"LEOPARDESS",
     "7b28994c0400c6c690c6cbcb154c4cc6aa65c98e0000a180a178031e6f4d26000a14850a81429326281e00260020000000000000000000000000000000000000"},
    {"MATTING",
     "612164630400c6c67ffe39fa13524c993264c985024132800000031e6f4faa000a288592814293262853140a0000000000000000000000000000000000000000"},
    {"SPATTER",
     "188013c10400c6c611b764320a694c993264c985000130000000031e6f4d26000a14285283c293265013000a1400000000000000000000000000000000000000"},
    {"STONESURF",
     "c688e4db0400c6c66b5ead8013264c993264c985000130000000031e6f4d26000a14f05284ca13262813005a0000f00000000000000000000000000000000000"},
    {"THE_WALL",
     "b442e28f0400c6c6ec5de89d13164c993264c985000130000000031e6f4d26000a14f1e2878f13265005005a0000980000000000000000000000000000000000"},
    {"WHITEFRAME",
     "171c71360400c6c67ffe39fa26694c993163d68000002040214c0109d3e126000a14c58a84409326280a14260020000000000000000000000000000000000000"},
    {"X-CHECKERS",
     "d005a6b20400c6c65fb06d4a264c4c993363c9800106238130a8a157146526000a14088a038c9326281e4c260020000000000000000000000000000000000000"},
};

// Turns each pair of hex digits into one byte for record.size() bytes; the string must be at least
// twice that long, and std::stoi throws on text that is not hex.
Record FromHex(const char* hex) {
  Record record{};
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
  }
  return record;
}

// Copies only the first record.size() bytes of the packed resource, which must therefore be at
// least that long.
Record PackedFactoryRecord(const FactoryPreset& preset) {
  const std::vector<std::uint8_t> resource = FactoryResource(tessaform::kFactoryPresetSet, preset);
  Record record{};
  std::copy_n(resource.begin(), record.size(), record.begin());
  return record;
}

TEST(TessaformFactoryRecordsTest, PresetTablePacksToThePublishedRecords) {
  // Stops the test on a size mismatch, since the loop below indexes both arrays with the same i.
  ASSERT_EQ(std::size(tessaform::kFactoryPresets), std::size(kPublishedTessaformRecords));
  for (std::size_t i = 0; i < std::size(kPublishedTessaformRecords); ++i) {
    const FactoryPreset& preset = tessaform::kFactoryPresets[i];
    SCOPED_TRACE(preset.name);
    EXPECT_STREQ(preset.name, kPublishedTessaformRecords[i].name);
    const Record record = PackedFactoryRecord(preset);
    EXPECT_EQ(record, FromHex(kPublishedTessaformRecords[i].hex));
    // Besides matching the bytes, the packed record must pass the filter's own validity check and
    // carry its revision at kRecordRevisionOffset.
    EXPECT_TRUE(IsValidRecord(tessaform::kFilterId, record.data()));
    EXPECT_EQ(record[kRecordRevisionOffset], tessaform::kRevision);
    EXPECT_EQ(record[63] & 0x01, 0);
  }
}

TEST(TessaformFactoryRecordsTest, RepackingTheDecodedSlotsGivesTheSameBytes) {
  for (const PublishedRecord& published : kPublishedTessaformRecords) {
    SCOPED_TRACE(published.name);
    const Record factory = FromHex(published.hex);
    Params params{};
    // Decodes the published record into slots, then packs them again; equal bytes show packing and
    // unpacking invert each other on these records.
    UnpackRecord(kTessaformFieldTable, params, factory.data(), {});
    SlotControls controls(params);
    Record repacked{};
    // PackControls takes the revision but not the filter id, so the id byte is put in place first
    // for the whole record to compare equal.
    repacked[kRecordFilterIdOffset] = tessaform::kFilterId;
    PackControls(kTessaformFieldTable, &controls, params, repacked.data(), tessaform::kRevision, {});
    EXPECT_EQ(repacked, factory);
  }
}

// Range puts second above a 9-bit first and Pad puts y above a 7-bit x: Range(50, 10) = (10 << 9)
// | 50 = 5170, Pad(32, 36) = (36 << 7) | 32 = 4640.
int Range(int first, int second) { return (second << 9) | first; }
int Pad(int x, int y) { return (y << 7) | x; }

TEST(TessaformFactoryRecordsTest, CanvasDecodesToItsSettings) {
  Params params{};
  // Every slot starts at −1, so a slot the table does not store, like kPatternSelector, keeps that
  // value after unpacking.
  params.fill(-1);
  UnpackRecord(kTessaformFieldTable, params, FromHex(kPublishedTessaformRecords[0].hex).data(), {});
  using namespace tessaform;
  struct Expected {
    int slot;
    std::int32_t value;
  };
  const Expected expected[] = {
      {kShiftVertical, 99},
      {kShiftHorizontal, 99},
      {kPatternId, static_cast<std::int32_t>(0x95A534DBu)},
      {kPatternSelector, -1},  // not stored: left as it was
      {kOneToOne, 0},
      {kScaling, 38},
      {kRotation, 62},
      {kPatternHue, 50},
      {kPatternSaturation, 50},
      {kPatternBrightness, 50},
      {kImageHue, 50},
      {kImageSaturation, 50},
      {kImageBrightness, Range(50, 10)},
      {kSingleFrame, 0},
      {kFrameShape, 0},
      {kFrameSize, Range(100, 5)},
      {kTextureSideFuzziness, 0},
      {kTexturePlacement, 0},
      {kFrameProportion, 4},
      {kInnerSideFuzziness, 0},
      {kBackgroundColor, (3 << 24) | (203 << 16) | (217 << 8) | 227},
      {kOpacityLevels, Range(100, 0)},
      {kOpacityLowFuzziness, 20},
      {kOpacityHighFuzziness, 20},
      {kRelief, Pad(32, 36)},
      {kPatternBlur, 5},
      {kDeformation, Pad(20, 20)},
      {kMeshDisplacement, Pad(25, 25)},
      {kMeshSmoothness, 10},
      {kInvertNuances, 0},
      {kNuanceDark, 40},
      {kNuanceBright, 5},
      {kEffectLimiter, Range(85, 0)},
      {kDeformationMode, 0},
      {kPerspective, 0},
  };
  for (const Expected& e : expected) EXPECT_EQ(params[e.slot], e.value) << "slot " << e.slot;
}

TEST(TessaformRecordTest, ResetStateStartsWithTheTwoShifts) {
  Params params{};
  params[tessaform::kShiftVertical] = 99;
  params[tessaform::kShiftHorizontal] = 99;
  params[tessaform::kScaling] = 25;
  params[tessaform::kRotation] = 25;
  SlotControls controls(params);
  Record record{};
  // Both shifts are 99 in 8-bit fields; the test pins the two bytes where they are expected to
  // land.
  PackControls(kTessaformFieldTable, &controls, params, record.data(), tessaform::kRevision, {});
  EXPECT_EQ(record[6], 0xC6);
  EXPECT_EQ(record[7], 0xC6);
}

TEST(TessaformRecordTest, PatternIdentifierSurvivesWithBit31Set) {
  // Values with bit 31 set become negative once cast to int32_t; the 32-bit field must still give
  // back the same bits, and 1 checks the low end.
  const std::uint32_t ids[] = {0x95A534DBu, 0xFFFFFFFFu, 0x80000000u, 1u};
  for (std::uint32_t id : ids) {
    Params params{};
    params[tessaform::kPatternId] = static_cast<std::int32_t>(id);
    SlotControls controls(params);
    Record record{};
    PackControls(kTessaformFieldTable, &controls, params, record.data(), tessaform::kRevision, {});
    Params unpacked{};
    UnpackRecord(kTessaformFieldTable, unpacked, record.data(), {});
    EXPECT_EQ(static_cast<std::uint32_t>(unpacked[tessaform::kPatternId]), id);
  }
}

TEST(FieldTablesTest, MaximumControlValuesRoundTripInEveryFilter) {
  // Every field filled with ones: values must come back at their full width and
  // nothing may spill into the neighbouring field or the reserved bit.
  for (const FieldTable* table : {&kAqualumeFieldTable, &kTessaformFieldTable, &kCrestmarkFieldTable}) {
    Params params{};
    for (int i = 0; table->entries[i].slot != kFieldTableEnd; ++i) {
      const FieldEntry& entry = table->entries[i];
      // Sets each field to all ones for its width, e.g. 127 for a width of 7; 32 bits are handled
      // apart because 1u << 32 is undefined in C++.
      params[entry.slot] = static_cast<std::int32_t>(entry.width == 32 ? 0xFFFFFFFFu : (1u << entry.width) - 1);
    }
    SlotControls controls(params);
    Record record{};
    // Revision 0 is passed because only the stream is under test; slots the table does not store
    // stay 0 in both blocks, so the whole block can be compared.
    PackControls(*table, &controls, params, record.data(), 0, {});
    Params unpacked{};
    UnpackRecord(*table, unpacked, record.data(), {});
    EXPECT_EQ(unpacked, params);
    EXPECT_EQ(record[63] & 0x01, 0);
  }
}

}  // namespace
}  // namespace corvane
