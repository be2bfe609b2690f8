/*
 * Tests the field packing of preset records. A field table lists (slot, bit width) entries up to a
 * kFieldTableEnd entry. PackControls reads each listed control into its parameter slot, writes the
 * fields in table order into the record from kRecordStreamStartBit, and seals the checksum; given
 * no controls, it unpacks into the slots instead and leaves the record alone. UnpackRecord reads
 * the stream back and then runs its hook, and ApplyToControls copies slots into controls.
 * FakeControls logs reads and writes so the tests can see which positions were touched.
 */
#include "corvane/presets/record_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "corvane/presets/preset_record.h"

namespace corvane {
namespace {

using Record = std::array<std::uint8_t, kRecordSize>;
using Params = std::array<std::int32_t, kParamBlockSlots>;

// Controls that hold one integer each and remember what was set.
class FakeControls : public ControlTable {
 public:
  // Every control starts at 0, and at() throws on a position past the vector, so a stray read or
  // write fails the test.
  explicit FakeControls(int count) : values(count, 0) {}
  int Count() override { return static_cast<int>(values.size()); }
  std::int32_t GetValue(int position) override {
    // Counts reads so the long-table test can show that packing read all 60 controls.
    ++gets;
    return values.at(position);
  }
  void SetValue(int position, std::int32_t value) override {
    values.at(position) = value;
    // Keeps the order of writes, repeats included, so tests can check table order.
    setPositions.push_back(position);
  }

  std::vector<std::int32_t> values;
  std::vector<int> setPositions;
  int gets = 0;
};

// Slots out of order, a gap (slot 2 is not stored) and a negative 32-bit field.
constexpr FieldEntry kSmallEntries[] = {{3, 9}, {0, 7}, {1, 32}, {4, 2}, {kFieldTableEnd, 0}};
// The widths sum to 9 + 7 + 32 + 2 = 50 bits, the stream length the second test checks byte by
// byte.
constexpr FieldTable kSmallTable{kSmallEntries};

TEST(PackControlsTest, PacksControlValuesInTableOrderAndSealsTheChecksum) {
  FakeControls controls(5);
  controls.values = {100, -5, 777, 198, 2};
  Params params{};
  Record record{};
  record[4] = 42;  // the filter id is not the packer's business

  // The 7 passed here ends up in record byte 5, as the check below shows.
  PackControls(kSmallTable, &controls, params, record.data(), 7, {});

  EXPECT_EQ(params[0], 100);
  EXPECT_EQ(params[1], -5);
  EXPECT_EQ(params[2], 0);  // not in the table: neither read nor stored
  EXPECT_EQ(params[3], 198);
  EXPECT_EQ(params[4], 2);
  EXPECT_EQ(record[4], 42);
  EXPECT_EQ(record[5], 7);
  EXPECT_EQ(StoredChecksum(record.data()), ComputeChecksum(record.data()));

  // The fields come back in table order, not slot order: slot 3 (9 bits), slot 0 (7), slot 1 (32),
  // slot 4 (2).
  int cursor = kRecordStreamStartBit;
  EXPECT_EQ(ReadBits(record.data(), cursor, 9), 198u);
  EXPECT_EQ(ReadBits(record.data(), cursor, 7), 100u);
  EXPECT_EQ(static_cast<std::int32_t>(ReadBits(record.data(), cursor, 32)), -5);
  EXPECT_EQ(ReadBits(record.data(), cursor, 2), 2u);
}

TEST(PackControlsTest, LeavesBitsOutsideTheFieldsAsTheyWere) {
  FakeControls controls(5);  // every control 0
  Record record{};
  record.fill(0xFF);
  Params params{};
  PackControls(kSmallTable, &controls, params, record.data(), 0, {});
  // The 50-bit stream covers bits 48..97: bytes 6..11 and the top two bits of byte 12.
  for (int i = 6; i < 12; ++i) EXPECT_EQ(record[i], 0) << "byte " << i;
  // Stream bits 96 and 97 are the top two bits of byte 12, so 0xFF with those two cleared gives
  // 0x3F.
  EXPECT_EQ(record[12], 0x3F);
  for (int i = 13; i < kRecordSize; ++i) EXPECT_EQ(record[i], 0xFF) << "byte " << i;
  EXPECT_EQ(record[4], 0xFF);
}

TEST(PackControlsTest, WithoutControlsUnpacksAndLeavesTheRecordUntouched) {
  Record record{};
  int cursor = kRecordStreamStartBit;
  WriteBits(record.data(), cursor, 9, 150);
  // Only the low 7 bits of 300 fit, and 300 − 256 leaves 44.
  WriteBits(record.data(), cursor, 7, 300);  // stored as 44
  WriteBits(record.data(), cursor, 32, static_cast<std::uint32_t>(-9));
  WriteBits(record.data(), cursor, 2, 3);
  record[4] = 3;
  record[5] = 1;
  record[0] = 0x99;  // stale checksum must survive too
  const Record before = record;

  Params params{};
  params[2] = 1234;
  int hookCalls = 0;
  PackControls(kSmallTable, nullptr, params, record.data(), 2, [&] { ++hookCalls; });

  // Even the stale checksum byte survives, while the slots receive the unpacked values and slot 2
  // keeps 1234 because no entry names it.
  EXPECT_EQ(record, before);
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(params[3], 150);
  EXPECT_EQ(params[0], 44);
  EXPECT_EQ(params[1], -9);
  EXPECT_EQ(params[4], 3);
  EXPECT_EQ(params[2], 1234);
}

TEST(UnpackRecordTest, RoundTripsWhatPackingWroteAndRunsTheHookAfterwards) {
  FakeControls controls(5);
  // 0x7F and 511 fill their 7-bit and 9-bit fields exactly, and INT32_MIN uses the sign bit of the
  // 32-bit field, so the round trip checks the edges of each width.
  controls.values = {0x7F, INT32_MIN, 0, 511, 1};
  Params packed{};
  Record record{};
  PackControls(kSmallTable, &controls, packed, record.data(), 0, {});

  Params unpacked{};
  unpacked.fill(-1);
  std::int32_t slot0SeenByHook = 0;
  // The hook reads slot 0, which shows it runs only after the slots are filled.
  UnpackRecord(kSmallTable, unpacked, record.data(), [&] { slot0SeenByHook = unpacked[0]; });
  EXPECT_EQ(slot0SeenByHook, 0x7F);
  EXPECT_EQ(unpacked[0], 0x7F);
  EXPECT_EQ(unpacked[1], INT32_MIN);
  EXPECT_EQ(unpacked[2], -1);
  EXPECT_EQ(unpacked[3], 511);
  EXPECT_EQ(unpacked[4], 1);
  EXPECT_EQ(unpacked[5], -1);
}

TEST(PackControlsTest, ASlotWithoutAControlIsStoredFromItsSlot) {
  // Count() is 3, so slots 3 and 4 have no control, and the packer takes their values from params.
  FakeControls controls(3);  // slots 3 and 4 have no control
  controls.values = {1, 2, 3};
  Params params{};
  params[3] = 77;
  params[4] = 1;
  Record record{};
  PackControls(kSmallTable, &controls, params, record.data(), 0, {});
  Params unpacked{};
  UnpackRecord(kSmallTable, unpacked, record.data(), {});
  EXPECT_EQ(unpacked[3], 77);
  EXPECT_EQ(unpacked[4], 1);
  EXPECT_EQ(unpacked[0], 1);
}

TEST(ApplyToControlsTest, SetsTheNamedControlsFromTheirSlots) {
  FakeControls controls(6);
  controls.values = {-1, -1, -1, -1, -1, -1};
  Params params{};
  for (int i = 0; i < kParamBlockSlots; ++i) params[i] = i * 10;
  ApplyToControls(&kSmallTable, &controls, params);
  // Writes follow table order. Since params[i] is i * 10, control 3 gets 30 and control 4 gets 40,
  // while controls 2 and 5 keep −1.
  EXPECT_EQ(controls.setPositions, (std::vector<int>{3, 0, 1, 4}));
  EXPECT_EQ(controls.values, (std::vector<std::int32_t>{0, 10, -1, 30, 40, -1}));
}

TEST(ApplyToControlsTest, DoesNothingWithoutControlsOrTable) {
  Params params{};
  ApplyToControls(&kSmallTable, nullptr, params);
  FakeControls controls(5);
  ApplyToControls(nullptr, &controls, params);
  EXPECT_TRUE(controls.setPositions.empty());
}

// 60 one-bit fields on slots 0..59: packing takes all of them, applying stops after 58.
struct LongTable {
  std::array<FieldEntry, 61> entries{};
  LongTable() {
    for (int i = 0; i < 60; ++i) entries[i] = {static_cast<std::uint8_t>(i), 1};
    entries[60] = {kFieldTableEnd, 0};
  }
};

TEST(ApplyToControlsTest, SetsAtMostTheFirst58Entries) {
  const LongTable table;
  const FieldTable fieldTable{table.entries.data()};
  FakeControls controls(60);
  Params params{};
  params.fill(1);
  ApplyToControls(&fieldTable, &controls, params);
  // Applying stops after 58 entries although 60 are listed, so control 58 stays at 0.
  EXPECT_EQ(controls.setPositions.size(), 58u);
  EXPECT_EQ(controls.values[57], 1);
  EXPECT_EQ(controls.values[58], 0);

  controls.values.assign(60, 1);
  Record record{};
  PackControls(fieldTable, &controls, params, record.data(), 0, {});
  EXPECT_EQ(controls.gets, 60);
  // Bit 59 of the stream holds the 60th one-bit field, which shows that packing has no 58-entry
  // cap.
  int cursor = kRecordStreamStartBit + 59;
  EXPECT_EQ(ReadBits(record.data(), cursor, 1), 1u);
}

}  // namespace
}  // namespace corvane
