// The shared entry routine with a test engine: the dialog flag, allocation
// failures, the record a run starts from and "Last Used".
#include "corvane/host/entry_routine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "corvane/host/color_services.h"
#include "corvane/host/host_context.h"
#include "corvane/host/starting_record.h"
#include "corvane/platform/registry.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/presets/preset_record.h"
#include "corvane/workbench/record_ops.h"

namespace corvane::host {
namespace {

// The filter id that Record writes into byte 4; IsValidRecord checks stored records against it,
// and a record with any other id counts as belonging to another filter.
constexpr std::uint8_t kFilterId = 42;
constexpr const char* kKey = "Software\\Corvane\\EntryTest";
// A single field entry closed by kFieldTableEnd. The 8-bit value that RunDialog and Record write
// at kRecordStreamStartBit is what the tests then find in params[0].
constexpr FieldEntry kEntries[] = {{0, 8}, {kFieldTableEnd, 0}};
constexpr FieldTable kTable{kEntries};

// What the last run did.
struct Observed {
  int dialogs = 0;
  int engines = 0;
  int prepares = 0;
  std::int32_t slot0 = -1;  // parameter slot 0 when the pass was prepared
};
// Kept at namespace scope because the engine factory and the dialog are plain functions with no
// pointer back to the test. SetUp resets it, together with the three switches below, before every
// case.
Observed observed;
int prepareResult = 0;
std::int16_t dialogResult = kNoError;
bool engineThrows = false;

class CopyEngine : public EngineHooks {
 public:
  int PrepareEffect(Workbench& wb) override {
    ++observed.prepares;
    // Records slot 0 as the effect sees it when the pass starts, so a test can tell which record
    // the run started from.
    observed.slot0 = wb.params[0];
    return prepareResult;
  }
  void RowHook(Workbench& wb) override {
    // Copies each source row whole into the destination: width times bytesPerPixel bytes, starting
    // from pixel 0 of the row.
    std::memcpy(wb.view.DestinationPixel(wb.row, 0), wb.view.SourcePixel(wb.row, 0),
                static_cast<std::size_t>(wb.view.width) * wb.view.bytesPerPixel);
  }
  void PixelHook(Workbench&) override {}
  void EndEffect(Workbench&) override {}
};

std::unique_ptr<EngineHooks> MakeEngine(HostContext&) {
  ++observed.engines;
  // Counts the call before throwing, so a test can see that the factory was reached even when the
  // run then fails.
  if (engineThrows) throw std::bad_alloc();
  return std::make_unique<CopyEngine>();
}

std::int16_t RunDialog(HostContext& context, Workbench&, std::intptr_t) {
  ++observed.dialogs;
  // The dialog leaves its settings in the current record.
  int cursor = kRecordStreamStartBit;
  // Writes 123 as 8 bits at the start of the record's bit stream. The tests expect this value in
  // slot 0 after a run that opened the dialog.
  WriteBits(context.record, cursor, 8, 123);
  return dialogResult;
}

FilterDefinition Definition() {
  // "STARTER" is the default factory preset, which the starting-record test expects to give slot 0
  // the value 77 when nothing else is found.
  return {"EntryTest", kKey, kFilterId, 0, 2, &kTable, true, false, "STARTER", &MakeEngine, &RunDialog};
}

class Messages : public UserMessages {
 public:
  void ShowError(const char* text, const char* caption, std::intptr_t) override {
    shown.push_back(std::string(caption) + ": " + text);
  }
  std::vector<std::string> shown;
};

// Builds a 64-byte record with slot0 as 8 bits at the stream start and the filter id in byte 4.
// Passing sealed = false leaves the checksum unwritten, so the record reads as damaged.
std::vector<std::uint8_t> Record(std::uint8_t filterId, std::uint32_t slot0, bool sealed = true) {
  std::vector<std::uint8_t> r(64, 0);
  int cursor = kRecordStreamStartBit;
  WriteBits(r.data(), cursor, 8, slot0);
  r[4] = filterId;
  if (sealed) StoreChecksum(r.data());
  return r;
}

class EntryRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id and the test name, so tests that run side by side
    // never share a registry file.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("host-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything an earlier run left behind. The memory-failure and starting-record tests
    // also call SetUp again for each case, and rely on this.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ::setenv("CORVANE_REGISTRY", (folder_ / "registry.reg").c_str(), 1);
    observed = {};
    prepareResult = 0;
    dialogResult = kNoError;
    engineThrows = false;
    // Gives every test a 6 by 70 RGB image unless it calls Image again.
    Image(6, 70, 3);
  }
  void TearDown() override {
    ::unsetenv("CORVANE_REGISTRY");
    ::unsetenv("CORVANE_REGISTRY_READ_ONLY");
    std::filesystem::remove_all(folder_);
  }

  void Image(int width, int height, int planes, int outPadding = 0) {
    width_ = width;
    height_ = height;
    in_.assign(static_cast<std::size_t>(width) * height * planes, 0);
    // Fills the input with i * 7 truncated to a byte, so a row that is copied wrongly or shifted
    // shows up in a compare.
    for (std::size_t i = 0; i < in_.size(); ++i) in_[i] = static_cast<std::uint8_t>(i * 7);
    // Each output row is width * planes + outPadding bytes long, and every byte is filled with
    // 0xAB. Any byte the filter does not touch can then be told apart from a copied pixel.
    out_.assign((static_cast<std::size_t>(width) * planes + outPadding) * height, 0xAB);
    mask_.assign(static_cast<std::size_t>(width) * height, 255);
    // Zeroes the whole host record before setting the fields a run needs, so nothing from a
    // previous run carries over.
    std::memset(&record_, 0, sizeof record_);
    // The size is given as height first, then width.
    record_.imageSize = {static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
    record_.planes = static_cast<std::int16_t>(planes);
    record_.filterCase = 1;
    record_.inRowBytes = width * planes;
    record_.outRowBytes = width * planes + outPadding;
    record_.maskRowBytes = width;
    record_.platformData = &platform_;
  }

  // Start, then hand over the buffers and Continue.
  std::int16_t Run(EntryRoutine& routine) {
    const std::int16_t start = routine.Call(kSelectorStart, &record_);
    if (start != kNoError) return start;
    record_.inData = in_.data();
    record_.outData = out_.data();
    // Hands over a mask only when the record asks for one. Otherwise maskData stays null.
    record_.maskData = record_.haveMask ? mask_.data() : nullptr;
    return routine.Call(kSelectorContinue, &record_);
  }

  void Store(const char* name, const std::vector<std::uint8_t>& r) {
    ASSERT_EQ(platform::WriteRegistryValue(platform::RegistryRoot::LocalMachine, kKey, name, r.data(), 64,
                                           platform::RegistryFormat::Binary),
              0);
  }
  std::vector<std::uint8_t> Stored(const char* name) {
    std::vector<std::uint8_t> r(64, 0);
    std::string n = name;
    // A nonzero answer means no value could be read. It comes back as an empty vector, which the
    // tests treat as "nothing stored".
    if (platform::AccessRegistryValue(platform::RegistryRoot::LocalMachine, kKey, n, r.data(), 0, 64) != 0) return {};
    return r;
  }
  static bool WholeImage(const Rect16& r, int w, int h) {
    return r.top == 0 && r.left == 0 && r.bottom == h && r.right == w;
  }
  static bool Empty(const Rect16& r) { return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0; }

  std::filesystem::path folder_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> in_, out_, mask_;
  FilterRecord record_{};
  PlatformData platform_{0};
};

TEST_F(EntryRoutineTest, DialogOnlyAfterParametersAndARepeatedRunOpensNone) {
  const FilterDefinition def = Definition();
  EntryRoutine routine(def);
  // Parameters is the selector that asks for a dialog. The Start call that follows in Run is where
  // the dialog opens.
  ASSERT_EQ(routine.Call(kSelectorParameters, &record_), kNoError);
  ASSERT_EQ(Run(routine), kNoError);
  EXPECT_EQ(observed.dialogs, 1);
  EXPECT_EQ(observed.slot0, 123);  // the dialog's record is what the full image gets

  // Resets the buffers and the host record, so the repeat run starts with fresh rectangles, just
  // as a new host call would.
  Image(6, 70, 3);
  ASSERT_EQ(Run(routine), kNoError);  // the host's "repeat filter": no Parameters
  EXPECT_EQ(observed.dialogs, 1);
  EXPECT_EQ(observed.slot0, 123);  // from "Last Used"
}

TEST_F(EntryRoutineTest, SuccessEmptiesTheRectanglesAndStoresLastUsed) {
  const FilterDefinition def = Definition();
  EntryRoutine routine(def);
  record_.haveMask = 1;
  ASSERT_EQ(routine.Call(kSelectorParameters, &record_), kNoError);
  ASSERT_EQ(Run(routine), kNoError);
  EXPECT_TRUE(Empty(record_.inRect));
  EXPECT_TRUE(Empty(record_.outRect));
  EXPECT_TRUE(Empty(record_.maskRect));
  const auto lastUsed = Stored(kLastUsedValueName);
  ASSERT_EQ(lastUsed.size(), 64u);
  EXPECT_TRUE(IsValidRecord(kFilterId, lastUsed.data()));
  EXPECT_EQ(lastUsed, Record(kFilterId, 123));
}

TEST_F(EntryRoutineTest, CancelLeavesImageRectanglesAndLastUsedAlone) {
  const FilterDefinition def = Definition();
  EntryRoutine routine(def);
  // A "Last Used" with slot 0 = 9 is stored first, so the test can show that cancelling leaves it
  // as it was.
  Store(kLastUsedValueName, Record(kFilterId, 9));
  dialogResult = kUserCanceled;
  ASSERT_EQ(routine.Call(kSelectorParameters, &record_), kNoError);
  EXPECT_EQ(Run(routine), kUserCanceled);
  EXPECT_EQ(observed.prepares, 0);
  EXPECT_TRUE(WholeImage(record_.inRect, width_, height_));
  EXPECT_TRUE(WholeImage(record_.outRect, width_, height_));
  // Every output byte still holds 0xAB: nothing was rendered.
  EXPECT_EQ(out_, std::vector<std::uint8_t>(out_.size(), 0xAB));
  EXPECT_EQ(Stored(kLastUsedValueName), Record(kFilterId, 9));
}

TEST_F(EntryRoutineTest, FilterWithoutDialogCancelsWhenOneIsAskedFor) {
  FilterDefinition def = Definition();
  def.runDialog = nullptr;
  EntryRoutine routine(def);
  ASSERT_EQ(routine.Call(kSelectorParameters, &record_), kNoError);
  EXPECT_EQ(Run(routine), kUserCanceled);
  // The cancel clears the dialog request. The next Run, with no Parameters call, therefore renders
  // instead of cancelling again.
  EXPECT_FALSE(routine.dialogRequested());  // the next repeat renders
  EXPECT_EQ(Run(routine), kNoError);
}

TEST_F(EntryRoutineTest, MemoryFailuresAnswerMinus108WithoutRendering) {
  struct Case {
    const char* what;
    void (*arrange)();
  };
  // Each case breaks a different allocation: the engine factory throws bad_alloc, the workbench
  // allocation is made to fail, or PrepareEffect returns -1. The test expects all three to end as
  // kMemoryFull.
  const Case cases[] = {
      {"engine buffers", [] { engineThrows = true; }},
      {"workbench", [] { FailNextWorkbenchAllocationForTesting(); }},
      {"pass preparation", [] { prepareResult = -1; }},
  };
  for (const Case& c : cases) {
    SetUp();
    const FilterDefinition def = Definition();
    EntryRoutine routine(def);
    // Arranged after SetUp, because SetUp resets engineThrows and prepareResult.
    c.arrange();
    EXPECT_EQ(Run(routine), kMemoryFull) << c.what;
    EXPECT_TRUE(WholeImage(record_.outRect, width_, height_)) << c.what;
    EXPECT_TRUE(Stored(kLastUsedValueName).empty()) << c.what;
  }
}

TEST_F(EntryRoutineTest, DifferentOutputRowLengthIsHonoured) {
  Image(5, 40, 4, 7);
  record_.filterCase = 4;
  const FilterDefinition def = Definition();
  EntryRoutine routine(def);
  ASSERT_EQ(Run(routine), kNoError);
  int wrong = 0;
  for (int r = 0; r < 40; ++r) {
    // Each output row is 5 * 4 + 7 = 27 bytes and each input row is 5 * 4 = 20. The first 20 bytes
    // must match the input row, and the 7 padding bytes must still be 0xAB.
    wrong += std::memcmp(&out_[r * 27], &in_[r * 20], 20) != 0;
    for (int pad = 20; pad < 27; ++pad) wrong += out_[r * 27 + pad] != 0xAB;
  }
  EXPECT_EQ(wrong, 0);
}

// Where a run without a dialog starts from, first match wins.
TEST_F(EntryRoutineTest, StartingRecordFollowsLastUsedThenFallbacksThenDefaultPreset) {
  struct Case {
    const char* what;
    bool firstUserPresetFallback;
    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> values;
    const char* defaultPreset;
    std::int32_t expectedSlot0;
    int messages;
  };
  // The first case keeps both a user preset (5) and "Last Used" (9), and gets 9, so "Last Used"
  // comes ahead of the user-preset fallback. A damaged or missing factory preset leaves slot 0 at
  // 0.
  const std::vector<Case> cases = {
      {"valid Last Used", true, {{"Mine", Record(kFilterId, 5)}, {"Last Used", Record(kFilterId, 9)}}, "STARTER", 9, 0},
      {"nothing stored: default factory preset", false, {}, "STARTER", 77, 0},
      {"Last Used of another filter", false, {{"Last Used", Record(3, 9)}}, "STARTER", 77, 0},
      {"damaged Last Used", false, {{"Last Used", Record(kFilterId, 9, false)}}, "STARTER", 77, 0},
      {"first user preset", true, {{"Mine", Record(kFilterId, 5)}}, "STARTER", 5, 0},
      {"invalid first user preset is reported", true, {{"Mine", Record(7, 5)}}, "STARTER", 77, 1},
      {"user presets ignored without the fallback", false, {{"Mine", Record(kFilterId, 5)}}, "STARTER", 77, 0},
      {"damaged factory preset", false, {}, "DAMAGED", 0, 0},
      {"missing factory preset", false, {}, "NOSUCH", 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // Store uses the value names as given, so "Mine" sits beside "Last Used" under the same key.
    for (const auto& [name, r] : c.values) Store(name, r);
    FilterDefinition def = Definition();
    def.firstUserPresetFallback = c.firstUserPresetFallback;
    def.defaultPresetName = c.defaultPreset;
    Messages messages;
    EntryRoutine routine(def, &messages);
    ASSERT_EQ(Run(routine), kNoError) << c.what;
    EXPECT_EQ(observed.slot0, c.expectedSlot0) << c.what;
    ASSERT_EQ(messages.shown.size(), static_cast<std::size_t>(c.messages)) << c.what;
    if (c.messages) {
      // Messages joins the caption and the text with ": ". The trailing spaces belong to the
      // message text and must match exactly.
      EXPECT_EQ(messages.shown[0], "Error: Not Valid Preset         ");
    }
  }
}

// A "Last Used" one byte short is no record, even where the missing byte
// would have been zero: it is not read into a cleared buffer and taken.
TEST_F(EntryRoutineTest, AShortLastUsedIsNotTaken) {
  const std::vector<std::uint8_t> whole = Record(kFilterId, 9);
  // The record's last byte is 0. A reader that zero-fills the bytes it did not get would therefore
  // rebuild a valid record from the 63 that were stored.
  ASSERT_EQ(whole.back(), 0);
  ASSERT_EQ(platform::WriteRegistryValue(platform::RegistryRoot::LocalMachine, kKey, kLastUsedValueName, whole.data(),
                                         63, platform::RegistryFormat::Binary),
            0);
  const FilterDefinition def = Definition();
  EntryRoutine routine(def);
  ASSERT_EQ(Run(routine), kNoError);
  EXPECT_EQ(observed.slot0, 77);  // the default factory preset
}

// A standard Windows account may read HKEY_LOCAL_MACHINE but not write it:
// the run keeps "Last Used" under HKEY_CURRENT_USER and the next run starts
// from it there, not from what the machine's key still holds.
TEST_F(EntryRoutineTest, WhereTheMachinesKeyCannotBeWrittenTheRunUsesTheUsersKey) {
  Store(kLastUsedValueName, Record(kFilterId, 9));
  ::setenv("CORVANE_REGISTRY_READ_ONLY", "HKEY_LOCAL_MACHINE", 1);
  const FilterDefinition def = Definition();
  EntryRoutine routine(def);
  ASSERT_EQ(routine.Call(kSelectorParameters, &record_), kNoError);
  ASSERT_EQ(Run(routine), kNoError);
  // The machine's key still holds the old record.
  EXPECT_EQ(Stored(kLastUsedValueName), Record(kFilterId, 9));
  std::vector<std::uint8_t> user(64, 0);
  std::string name = kLastUsedValueName;
  EXPECT_EQ(platform::AccessRegistryValue(platform::RegistryRoot::CurrentUser, kKey, name, user.data(), 0, 64), 0);
  // The run's record, with slot 0 = 123 from the dialog, went to the user's key instead.
  EXPECT_EQ(user, Record(kFilterId, 123));

  Image(6, 70, 3);
  ASSERT_EQ(Run(routine), kNoError);
  // The repeat run takes 123 from the user's key, not 9 from the machine's key.
  EXPECT_EQ(observed.slot0, 123);
  ::unsetenv("CORVANE_REGISTRY_READ_ONLY");
}

// What the plug-in shows when a run without a dialog cannot load the preset
// it falls back on: a message box, caption and text as given.
TEST(MessageBoxMessages, ShowAMessageBox) {
  // Clears the headless event log, so the find below only sees this call's message box.
  platform::headless::Reset();
  MessageBoxMessages messages;
  messages.ShowError(kNotValidPresetText, kPresetErrorCaption, 0);
  const std::vector<std::string> log = platform::headless::EventLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "messagebox Error: Not Valid Preset         "), log.end());
}

TEST_F(EntryRoutineTest, NoKeyPathMeansNoPersistence) {
  FilterDefinition def = Definition();
  def.keyPath = "";
  EntryRoutine routine(def);
  ASSERT_EQ(routine.Call(kSelectorParameters, &record_), kNoError);
  ASSERT_EQ(Run(routine), kNoError);
  // With an empty key path the registry file is never created, so nothing was read from or written
  // to it.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "registry.reg"));
}

TEST_F(EntryRoutineTest, ContinueScaleFollowsTheImageSize) {
  const std::pair<std::pair<int, int>, float> cases[] = {{{4000, 3000}, 8.0f}, {{300, 200}, 1.0f}};
  for (auto [size, scale] : cases) {
    FilterRecord r{};
    // The pair holds width first, but imageSize takes height first. {4000, 3000} is therefore a
    // 4000-wide, 3000-high image.
    r.imageSize = {static_cast<std::int16_t>(size.second), static_cast<std::int16_t>(size.first)};
    const FilterDefinition def = Definition();
    HostContext context(r, def, 3, nullptr);
    EXPECT_EQ(context.scale, scale);
    EXPECT_EQ(context.defaultPresetOffset, 2);
  }
}

std::int16_t pickerAnswer = 0;
ColorServicesInfo pickerSaw{};
std::int16_t FakePicker(ColorServicesInfo* info) {
  pickerSaw = *info;
  // 0x1FF must come back as 0xFF in rgb[0].
  info->colorComponents[0] = 0x1FF;  // only the low byte counts
  info->colorComponents[1] = 2;
  info->colorComponents[2] = 3;
  return pickerAnswer;
}

TEST(HostColorPicker, AsksForRgbAndKeepsTheColourWhenCancelled) {
  FilterRecord record{};
  std::uint8_t rgb[3] = {10, 20, 30};
  // With no colorServices set, PickHostColor returns false.
  EXPECT_FALSE(PickHostColor(record, rgb));  // no picker
  record.colorServices = &FakePicker;
  // Any nonzero answer, here -128, is treated as a cancel: the call returns false and rgb keeps
  // 10, 20, 30.
  pickerAnswer = -128;
  EXPECT_FALSE(PickHostColor(record, rgb));
  EXPECT_EQ(rgb[0], 10);
  // The picker is handed the struct's own size, selector 0, and the current colour in
  // colorComponents, which is why component 2 reads 30.
  EXPECT_EQ(pickerSaw.infoSize, static_cast<std::int32_t>(sizeof(ColorServicesInfo)));
  EXPECT_EQ(pickerSaw.selector, 0);
  EXPECT_EQ(pickerSaw.colorComponents[2], 30);
  pickerAnswer = 0;
  EXPECT_TRUE(PickHostColor(record, rgb));
  EXPECT_EQ(rgb[0], 0xFF);
  EXPECT_EQ(rgb[1], 2);
  EXPECT_EQ(rgb[2], 3);
}

}  // namespace
}  // namespace corvane::host
