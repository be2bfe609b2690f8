/*
 * Runs the test filter through the entry routine's Parameters, Start and Continue calls against a
 * headless window system, with an engine that brightens two channels and a dialog part that adds a
 * slider and a gallery selector. Both, and the factories that make them, reach the running test
 * through ShellTest::current, which only SetUp sets and only TearDown clears. Everything they see
 * is counted into the test's Observations. Run attaches the pixel buffers only for Continue, and
 * while Continue's dialog loop runs it feeds that loop the test's steps, one per idle turn.
 */
#include "shell_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "corvane/host/filter_definition.h"
#include "corvane/host/host_context.h"
#include "corvane/kit/notification.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/selector.h"
#include "corvane/kit/slider.h"
#include "corvane/presets/field_table.h"
#include "corvane/workbench/image_transfer.h"

namespace corvane::shell::testing {

// Null outside SetUp and TearDown; Test() dereferences it without a check.
ShellTest* ShellTest::current = nullptr;

// Aqualume's geometry under the test filter's own name, help and page.
const ShellLayout kTestLayout = [] {
  ShellLayout layout = kAqualumeLayout;
  layout.title = "ShellTest";
  layout.version = "2.5";
  layout.warnsOnSmallScreen = false;
  layout.helpDocument = "Shelltest.htm";
  layout.homePage = "shelltest/";
  return layout;
}();

namespace {

ShellTest& Test() { return *ShellTest::current; }

// Caps preview passes per run; past it PrepareEffect fails the test and answers out of memory, so
// a chain of restarts ends.
constexpr int kRunawayPasses = 200;

// Raises red by slot 0 and blue by ten per gallery state (slot 1).
class TestEngine : public EngineHooks {
 public:
  explicit TestEngine(Observations& seen) : seen_(seen) {}

  // Depth rises on each prepare and falls in EndEffect, or here when the answer is out of memory.
  // deepest therefore stays 1 unless a pass starts while another is still between prepare and end.
  // Only preview passes go into liftsPrepared and are checked against painting and an open popup.
  int PrepareEffect(Workbench& wb) override {
    if (wb.fullImagePass) {
      ++seen_.fullPasses;
    } else {
      ++seen_.previewPasses;
      // A driver that keeps restarting would never give the loop back.
      if (seen_.previewPasses > kRunawayPasses) {
        ADD_FAILURE() << "the preview keeps restarting";
        // Returns before depth is raised, so no decrement is owed for this pass.
        return kPrepareOutOfMemory;
      }
      seen_.liftsPrepared.push_back(wb.params[0]);
      if (seen_.painting) ++seen_.passesInPaint;
      MainDialog* dialog = Test().dialog;
      if (dialog != nullptr && dialog->Context().openPopup != nullptr) ++seen_.passesWhilePopupOpen;
    }
    seen_.deepest = std::max(seen_.deepest, ++seen_.depth);
    const int result = Test().onPrepare ? Test().onPrepare(wb) : kPrepared;
    if (result == kPrepareOutOfMemory) --seen_.depth;  // no EndEffect follows
    // Kept for RowHook. The gallery state is scaled by ten, so state 2 adds 20 to blue.
    lift_ = wb.params[0];
    blue_ = wb.params[1] * 10;
    return result;
  }
  // Copies each pixel whole, so green and any alpha pass through unchanged. It then adds the lift
  // to byte 0 and the blue amount to byte 2, clamped: 200 with a lift of 77 gives 255.
  void RowHook(Workbench& wb) override {
    const PixelView& v = wb.view;
    for (int column = 0; column < v.width; ++column) {
      const std::uint8_t* in = v.SourcePixel(wb.row, column);
      std::uint8_t* out = v.DestinationPixel(wb.row, column);
      std::memcpy(out, in, std::size_t(v.bytesPerPixel));
      out[0] = std::uint8_t(std::min(255, in[0] + lift_));
      out[2] = std::uint8_t(std::min(255, in[2] + blue_));
    }
    // (row & 15) == 15 picks rows 15, 31, 47 and so on. Full-image passes never reach the test's
    // hook.
    if (!wb.fullImagePass && (wb.row & 15) == 15 && Test().onCheckRow) Test().onCheckRow(wb);
  }
  void PixelHook(Workbench&) override {}
  void EndEffect(Workbench&) override { --seen_.depth; }

 private:
  Observations& seen_;
  int lift_ = 0;
  int blue_ = 0;
};

class TestFilterDialog : public FilterDialog {
 public:
  const ShellLayout& Layout() const override { return *Test().layout; }

  // Publishes the dialog to the test before any control exists, so steps and PrepareEffect can
  // reach it. The tests read the slider as ControlAt(0) and the gallery as ControlAt(1).
  void CreateParameterControls(MainDialog& dialog) override {
    Test().dialog = &dialog;
    kit::AddControl<kit::Slider>(dialog.Context(), 121, kSliderTrack, platform::Size{kSliderLength, 0}, 0,
                                 kit::PackPlacement(104, 7), "Lift", kit::PackPlacement(0, 18), "Lift",
                                 kSliderCommand);
    kit::AddControl<kit::Selector>(dialog.Context(), kGalleryCell, 117, kit::PackPlacement(6, 16), "", 0,
                                   kGalleryLast, "Pattern", kGalleryCommand, kit::kSelectorGallery);
  }
  void FinishInitialisation(MainDialog& dialog) override {
    if (Test().onInitialised) Test().onInitialised(dialog);
  }
  // Brackets control painting so that PrepareEffect can count passes that begin during a paint.
  void BeforeControlsPainted(MainDialog&) override { Test().seen.painting = true; }
  void AfterControlsPainted(MainDialog&) override { Test().seen.painting = false; }

  // Logs every number and detail first. Only kCommandRandom is handled, by writing 77 into slot 0;
  // every other number goes back to the shell as kNotMine.
  CommandOutcome Command(MainDialog& dialog, std::int32_t number, std::intptr_t detail) override {
    Test().seen.notifications.push_back(number);
    Test().seen.details.push_back(detail);
    if (number != kCommandRandom) return CommandOutcome::kNotMine;
    dialog.WriteControlValue(0, 77);
    return CommandOutcome::kGenerated;
  }
  bool IsCommand(std::int32_t number) const override { return number == kCommandRandom; }
  bool OtherMessage(MainDialog&, std::uint32_t message, std::uintptr_t wparam, std::intptr_t) override {
    // The low word of wparam is the control id and the high word is the notification code. False
    // is returned every time, so the message is never claimed.
    if (message == platform::kWmCommand && (wparam & 0xFFFF) == std::uintptr_t(kPresetListId)) {
      Test().seen.presetListCodes.push_back(std::uint16_t(wparam >> 16));
    }
    return false;
  }
};

constexpr FieldEntry kFields[] = {{0, 8}, {1, 8}, {kFieldTableEnd, 0}};
constexpr FieldTable kTable{kFields};

// Both factories go through Test(), so they only work between SetUp and TearDown.
std::unique_ptr<EngineHooks> MakeEngine(host::HostContext&) { return std::make_unique<TestEngine>(Test().seen); }
std::unique_ptr<FilterDialog> MakeDialog(host::HostContext&) { return std::make_unique<TestFilterDialog>(); }

// Shares the Passthrough filter's id, so its factory preset PLAIN (every
// setting 0) serves as the default.
const host::FilterDefinition kDefinition = {
    .name = "ShellTest",
    .keyPath = kTestKey,
    .filterId = 99,
    .revision = 0,
    .defaultPresetOffset = 1,
    .fieldTable = &kTable,
    .keepsLastUsed = true,
    .firstUserPresetFallback = false,
    .defaultPresetName = "PLAIN",
    .createEngine = &MakeEngine,
    .runDialog = nullptr,
    .createDialog = &MakeDialog,
};

}  // namespace

// XDG_DATA_HOME points into the test's own folder, so data the run writes stays there.
void ShellTest::SetUp() {
  TemporaryRegistry::SetUp();
  platform::headless::Reset();
  dataHome = folder_ / "data";
  std::filesystem::create_directories(dataHome);
  ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  current = this;
}

// The idle handler is removed first, so no leftover step can run.
void ShellTest::TearDown() {
  platform::headless::SetIdleHandler(nullptr);
  ::unsetenv("XDG_DATA_HOME");
  current = nullptr;
  TemporaryRegistry::TearDown();
}

ShellTest::Outcome ShellTest::Run(std::vector<std::function<void()>> steps) {
  // Byte 0 of each pixel is 2x, byte 1 is 2y and byte 2 is 100, with alpha 255 when there are four
  // planes. x stops at 119 and y at 89, so 238 and 178 still fit a byte; pixel (10, 5) is 20, 10,
  // 100.
  std::vector<std::uint8_t> in(std::size_t(kImageWidth) * kImageHeight * planes);
  for (int y = 0; y < kImageHeight; ++y) {
    for (int x = 0; x < kImageWidth; ++x) {
      std::uint8_t* p = &in[(std::size_t(y) * kImageWidth + x) * planes];
      p[0] = std::uint8_t(x * 2);
      p[1] = std::uint8_t(y * 2);
      p[2] = 100;
      if (planes == 4) p[3] = 255;
    }
  }
  std::vector<std::uint8_t> out(in.size(), 0);
  host::PlatformData platformData{0};
  host::FilterRecord record{};
  record.imageSize = {std::int16_t(kImageHeight), std::int16_t(kImageWidth)};
  record.planes = planes;
  record.filterCase = 1;
  record.inRowBytes = record.outRowBytes = kImageWidth * planes;
  record.platformData = &platformData;
  std::memcpy(record.foreColor, foreColor, 3);

  host::EntryRoutine routine(definition != nullptr ? *definition : kDefinition);
  Outcome outcome;
  // Parameters and Start run with no pixel buffers attached.
  EXPECT_EQ(routine.Call(host::kSelectorParameters, &record), 0);
  EXPECT_EQ(routine.Call(host::kSelectorStart, &record), 0);
  record.inData = in.data();
  record.outData = out.data();

  std::size_t next = 0;
  // Runs at most one step per idle turn, and answers false once the steps run out.
  platform::headless::SetIdleHandler([&]() {
    if (next >= steps.size()) return false;
    steps[next++]();
    return true;
  });
  outcome.result = routine.Call(host::kSelectorContinue, &record);
  platform::headless::SetIdleHandler(nullptr);
  EXPECT_EQ(next, steps.size()) << "steps left when the dialog ended";
  dialog = nullptr;
  // Both rectangles coming back with right set to 0 means the host was told the filter is done.
  outcome.rectanglesEmptied = record.inRect.right == 0 && record.outRect.right == 0;
  outcome.output = std::move(out);
  return outcome;
}

MainDialog& ShellTest::Dialog() const { return *dialog; }
platform::Window ShellTest::Window() const { return dialog->Window(); }
void ShellTest::Click(platform::Point p) const { platform::headless::Click(Window(), p); }
void ShellTest::Press(platform::Point p, std::uint32_t button) const {
  platform::headless::MouseDown(Window(), p, button);
}
void ShellTest::Release(platform::Point p, std::uint32_t button) const {
  platform::headless::MouseUp(Window(), p, button);
}
void ShellTest::Move(platform::Point p) const { platform::headless::MouseMove(Window(), p); }
void ShellTest::Post(std::int32_t notification, std::intptr_t detail) const {
  kit::PostNotification(Window(), notification, detail);
}

// The value is the pixel offset from the track's start, so DragSliderTo(0, 25) presses at x 600,
// moves to 625 and releases there.
void ShellTest::DragSliderTo(int from, int to) const {
  Press({kSliderTrack.x + from, kSliderTrack.y});
  Move({kSliderTrack.x + to, kSliderTrack.y});
  Release({kSliderTrack.x + to, kSliderTrack.y});
}

std::int32_t ShellTest::SliderValue() const { return dialog->Context().ControlAt(0)->GetValue(); }

// Copies Width() * 3 bytes from each row, so row padding in the display surface is left out.
std::vector<std::uint8_t> ShellTest::PreviewPixels() const {
  const platform::Surface* display = dialog->Preview()->Display();
  std::vector<std::uint8_t> pixels;
  for (int row = 0; row < display->Height(); ++row) {
    pixels.insert(pixels.end(), display->Row(row), display->Row(row) + display->Width() * 3);
  }
  return pixels;
}

// Crops a capture of the whole window to the preview's area, at three bytes per pixel.
std::vector<std::uint8_t> ShellTest::ShownPreview() const {
  const auto shown = platform::headless::Capture(Window());
  const platform::Rect area = dialog->Preview()->Area();
  std::vector<std::uint8_t> pixels;
  for (int row = area.top; row < area.bottom; ++row) {
    const std::uint8_t* first = shown->Row(row) + area.left * 3;
    pixels.insert(pixels.end(), first, first + area.Width() * 3);
  }
  return pixels;
}

}  // namespace corvane::shell::testing
