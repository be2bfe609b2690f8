/*
 * Checks the record operations that move filter settings between the preset record's bit stream,
 * the workbench's parameter slots and the dialog's controls. UnpackRecord reads the stream into
 * slots and then calls the engine's PostUnpack hook; PackControls repacks from the controls, or
 * unpacks instead when no controls are attached; ApplyToControls copies slots into controls. The
 * field table gives each field's slot and width in stream order, and slots outside it are left
 * alone.
 */
#include "corvane/workbench/record_ops.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "corvane/presets/control_table.h"
#include "corvane/presets/preset_record.h"
#include "corvane/workbench/run_context.h"

namespace corvane {
namespace {

class CountingEngine : public EngineHooks {
 public:
  int PrepareEffect(Workbench&) override { return 0; }
  void RowHook(Workbench&) override {}
  void PixelHook(Workbench&) override {}
  void EndEffect(Workbench&) override {}
  // Copying slot 1 at hook time shows the slots were already filled when PostUnpack ran.
  void PostUnpack(Workbench& workbench) override {
    ++postUnpackCalls;
    slot1SeenByHook = workbench.params[1];
  }

  int postUnpackCalls = 0;
  std::int32_t slot1SeenByHook = 0;
};

class ValueControls : public ControlTable {
 public:
  explicit ValueControls(std::vector<std::int32_t> initial) : values(std::move(initial)) {}
  int Count() override { return static_cast<int>(values.size()); }
  std::int32_t GetValue(int position) override { return values.at(position); }
  void SetValue(int position, std::int32_t value) override { values.at(position) = value; }
  std::vector<std::int32_t> values;
};

// Stream order is slot 1 in 8 bits, slot 0 in 7, slot 2 in 26; slot 3 has no field.
constexpr FieldEntry kEntries[] = {{1, 8}, {0, 7}, {2, 26}, {kFieldTableEnd, 0}};
constexpr FieldTable kTable{kEntries};
constexpr std::uint8_t kFilterId = 9;
constexpr std::uint8_t kRevision = 2;

class RecordOpsTest : public ::testing::Test {
 protected:
  RunContext context{kTable, kFilterId, kRevision, ""};
  CountingEngine engine;
  Workbench workbench{context, engine};

  // A sealed record holding slot 1 = 200, slot 0 = 300 (stored as 44), slot 2 = a colour.
  void LoadRecord() {
    // WriteBits advances cursor, so the three writes follow one another in table order.
    int cursor = kRecordStreamStartBit;
    WriteBits(context.record, cursor, 8, 200);
    // 300 does not fit in 7 bits: 300 & 127 = 44 is what comes back.
    WriteBits(context.record, cursor, 7, 300);
    WriteBits(context.record, cursor, 26, 0x3CBD9E3);
    SealRecord(context.record, kFilterId, 1);
  }
};

TEST_F(RecordOpsTest, UnpackFillsSlotsThenCallsTheEngineHook) {
  LoadRecord();
  workbench.params[3] = 17;
  UnpackRecord(workbench);
  EXPECT_EQ(workbench.params[0], 44);
  EXPECT_EQ(workbench.params[1], 200);
  EXPECT_EQ(workbench.params[2], 0x3CBD9E3);
  // Slot 3 has no field, so the value set before unpacking survives.
  EXPECT_EQ(workbench.params[3], 17);
  EXPECT_EQ(engine.postUnpackCalls, 1);
  EXPECT_EQ(engine.slot1SeenByHook, 200);
}

TEST_F(RecordOpsTest, PackWithoutDialogUnpacksAndLeavesTheRecordUntouched) {
  LoadRecord();
  std::uint8_t before[RunContext::kRecordAreaSize];
  std::memcpy(before, context.record, sizeof before);
  // No controls are attached here, so PackControls unpacks, running the hook once, and writes
  // nothing.
  PackControls(workbench);
  EXPECT_EQ(std::memcmp(before, context.record, sizeof before), 0);
  EXPECT_EQ(workbench.params[1], 200);
  EXPECT_EQ(engine.postUnpackCalls, 1);
}

TEST_F(RecordOpsTest, PackWithDialogWritesControlsRevisionAndChecksumButNotTheId) {
  ValueControls controls({5, 6, 0x2000000, 99});
  context.controls = &controls;
  // PackControls leaves byte 4 as it finds it, so the test places the filter id there for
  // IsValidRecord to accept.
  context.record[4] = kFilterId;
  PackControls(workbench);
  EXPECT_EQ(engine.postUnpackCalls, 0);
  EXPECT_EQ(workbench.params[0], 5);
  EXPECT_EQ(workbench.params[1], 6);
  EXPECT_EQ(workbench.params[2], 0x2000000);
  EXPECT_EQ(workbench.params[3], 0);  // not in the table
  EXPECT_EQ(context.record[5], kRevision);
  EXPECT_TRUE(IsValidRecord(kFilterId, context.record));

  int cursor = kRecordStreamStartBit;
  // Read back in table order, slot 1's 6 comes before slot 0's 5.
  EXPECT_EQ(ReadBits(context.record, cursor, 8), 6u);
  EXPECT_EQ(ReadBits(context.record, cursor, 7), 5u);
  EXPECT_EQ(ReadBits(context.record, cursor, 26), 0x2000000u);
  // controls is local, so the context stops pointing at it before the test ends.
  context.controls = nullptr;
}

TEST_F(RecordOpsTest, ApplySetsControlsOnlyWhileADialogIsAttached) {
  LoadRecord();
  UnpackRecord(workbench);
  ApplyToControls(workbench);  // no dialog: nothing to do, nothing to crash

  ValueControls controls({-1, -1, -1, -1});
  context.controls = &controls;
  ApplyToControls(workbench);
  // Only positions 0..2 have fields; position 3 keeps -1.
  EXPECT_EQ(controls.values, (std::vector<std::int32_t>{44, 200, 0x3CBD9E3, -1}));
  context.controls = nullptr;
}

TEST_F(RecordOpsTest, LoadUnpackApplyThenPackReproducesTheStream) {
  LoadRecord();
  std::uint8_t loaded[kRecordSize];
  std::memcpy(loaded, context.record, kRecordSize);

  ValueControls controls({0, 0, 0});
  context.controls = &controls;
  UnpackRecord(workbench);
  ApplyToControls(workbench);
  // Everything from byte 6 on is zeroed, so the comparison passes only if PackControls rebuilds
  // all of it from the controls.
  std::memset(context.record + 6, 0, kRecordSize - 6);
  PackControls(workbench);
  EXPECT_TRUE(RecordsEqual(loaded, context.record));
  context.controls = nullptr;
}

}  // namespace
}  // namespace corvane
