/*
 * Runs the Aqualume plug-in in this process from a copy of its definition whose engine and dialog
 * factories are wrapped, so the fixture can watch what they do. Run builds a patterned image and a
 * FilterRecord, calls Parameters, Start and Continue through the entry routine, and feeds the
 * test's steps through the headless idle handler while Continue's dialog loop runs. The file-scope
 * pointer `current` joins the wrappers to the running fixture: SetUp sets it, TearDown clears it,
 * and through it the wrappers fill in previewPasses, paints and dialog. The dialog accessors work
 * only from CreateControls until Run returns.
 */
#include "dialog_fixture.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "corvane/aqualume/aqualume_dialog.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/host/entry_routine.h"
#include "corvane/host/filter_definition.h"
#include "corvane/host/plugin_interface.h"
#include "corvane/kit/notification.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/presets/preset_record.h"
#include "corvane/workbench/record_ops.h"
#include "corvane/workbench/run_context.h"

// The plug-in's own definition (aqualume_plugin.cpp is compiled in).
const corvane::host::FilterDefinition& CorvanePluginDefinition();

namespace aqualume_test {

namespace {

using corvane::platform::Rect;
using corvane::shell::CommandOutcome;
using corvane::shell::MainDialog;

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// The fixture whose Run is in progress. CountingEngine checks it for null, but ObservedDialog's
// overrides dereference it directly, so they need SetUp to have run.
AqualumeDialogTest* current = nullptr;

// The filter's engine, counting its preview passes.
class CountingEngine : public corvane::aqualume::RippleEngine {
 public:
  int PrepareEffect(corvane::Workbench& wb) override {
    // Only passes with fullImagePass false are counted as previews; the base engine's result is
    // returned unchanged.
    if (!wb.fullImagePass && current != nullptr) ++current->previewPasses;
    return RippleEngine::PrepareEffect(wb);
  }
};

// The filter's part of the dialog as the plug-in makes it, seen from outside:
// which MainDialog it works in and how often it painted.
class ObservedDialog : public corvane::shell::FilterDialog {
 public:
  // Each override forwards to inner_; only CreateControls and BeforeControlsPainted also record
  // something on the fixture.
  explicit ObservedDialog(std::unique_ptr<FilterDialog> inner) : inner_(std::move(inner)) {}

  const corvane::shell::ShellLayout& Layout() const override { return inner_->Layout(); }
  void CreateControls(MainDialog& dialog) override {
    // The dialog is recorded before the inner part creates its controls, so dialog is already set
    // when the idle steps begin.
    current->dialog = &dialog;
    inner_->CreateControls(dialog);
  }
  void CreateParameterControls(MainDialog& dialog) override { inner_->CreateParameterControls(dialog); }
  void FinishInitialisation(MainDialog& dialog) override { inner_->FinishInitialisation(dialog); }
  void BeforeControlsPainted(MainDialog& dialog) override {
    ++current->paints;
    inner_->BeforeControlsPainted(dialog);
  }
  void AfterControlsPainted(MainDialog& dialog) override { inner_->AfterControlsPainted(dialog); }
  CommandOutcome Command(MainDialog& dialog, std::int32_t number, std::intptr_t detail) override {
    return inner_->Command(dialog, number, detail);
  }
  bool IsCommand(std::int32_t number) const override { return inner_->IsCommand(number); }
  bool OtherMessage(MainDialog& dialog, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override {
    return inner_->OtherMessage(dialog, message, wparam, lparam);
  }

 private:
  std::unique_ptr<FilterDialog> inner_;
};

std::unique_ptr<corvane::EngineHooks> MakeEngine(corvane::host::HostContext&) {
  return std::make_unique<CountingEngine>();
}

std::unique_ptr<corvane::shell::FilterDialog> MakeDialog(corvane::host::HostContext& context) {
  return std::make_unique<ObservedDialog>(corvane::aqualume::CreateDialog(context));
}

const corvane::host::FilterDefinition& Definition() {
  // Built once on first use from a copy of the plug-in's definition with only createEngine and
  // createDialog replaced; being static, the returned reference stays valid for each EntryRoutine.
  static const corvane::host::FilterDefinition definition = [] {
    corvane::host::FilterDefinition d = CorvanePluginDefinition();
    d.createEngine = &MakeEngine;
    d.createDialog = &MakeDialog;
    return d;
  }();
  return definition;
}

}  // namespace

void AqualumeDialogTest::SetUp() {
  TemporaryRegistry::SetUp();
  // Headless state is reset before `current` is set, so no window or handler from an earlier test
  // remains; XDG_DATA_HOME is then pointed under the temporary folder.
  corvane::platform::headless::Reset();
  current = this;
  ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
}

void AqualumeDialogTest::TearDown() {
  // The idle handler goes before `current` is cleared, so nothing can run a step against a
  // finished fixture.
  corvane::platform::headless::SetIdleHandler(nullptr);
  ::unsetenv("XDG_DATA_HOME");
  current = nullptr;
  TemporaryRegistry::TearDown();
}

std::int16_t AqualumeDialogTest::Run(int planes, std::vector<std::function<void()>> steps) {
  // Pixels are interleaved: red = 2x, green = 3y, blue alternates 200 and 60 like a checkerboard,
  // and with four planes alpha is 255 on the left half and 0 on the right. Three planes are always
  // written, so `planes` must be at least 3.
  std::vector<std::uint8_t> in(std::size_t(kWidth) * kHeight * planes);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = &in[(std::size_t(y) * kWidth + x) * planes];
      p[0] = std::uint8_t(x * 2);
      p[1] = std::uint8_t(y * 3);
      p[2] = std::uint8_t((x + y) % 2 ? 200 : 60);
      if (planes == 4) p[3] = std::uint8_t(x < kWidth / 2 ? 255 : 0);
    }
  }
  std::vector<std::uint8_t> out(in.size(), 0);
  corvane::host::PlatformData platformData{0};
  corvane::host::FilterRecord record{};
  // imageSize is given as {height, width}.
  record.imageSize = {std::int16_t(kHeight), std::int16_t(kWidth)};
  record.planes = std::int16_t(planes);
  record.filterCase = planes == 4 ? 3 : 1;
  record.inRowBytes = record.outRowBytes = kWidth * planes;
  record.platformData = &platformData;

  corvane::host::EntryRoutine routine(Definition());
  // EXPECT_EQ does not stop the test, so a failed Parameters or Start still goes on to Continue.
  // The image buffers are attached only after Start, before Continue.
  EXPECT_EQ(routine.Call(corvane::host::kSelectorParameters, &record), 0);
  EXPECT_EQ(routine.Call(corvane::host::kSelectorStart, &record), 0);
  record.inData = in.data();
  record.outData = out.data();

  std::size_t next = 0;
  // Each idle call runs the next step and returns true; once all have run it returns false, which
  // ends the dialog by cancelling it.
  corvane::platform::headless::SetIdleHandler([&]() {
    if (next >= steps.size()) return false;
    steps[next++]();
    return true;
  });
  const std::int16_t result = routine.Call(corvane::host::kSelectorContinue, &record);
  // The handler captures `next` and `steps` by reference, so it must be removed before they go out
  // of scope.
  corvane::platform::headless::SetIdleHandler(nullptr);
  EXPECT_EQ(next, steps.size()) << "steps left when the dialog ended";
  // Clearing dialog makes Dialog() and every accessor built on it throw after the run.
  dialog = nullptr;
  return result;
}

corvane::shell::MainDialog& AqualumeDialogTest::Dialog() const {
  if (dialog == nullptr) throw std::runtime_error("no Aqualume dialog is open");
  return *dialog;
}

corvane::platform::Window AqualumeDialogTest::Window() const { return Dialog().Window(); }

corvane::kit::Control& AqualumeDialogTest::Control(int slot) const {
  corvane::kit::Control* control = Dialog().Context().ControlAt(slot);
  if (control == nullptr) throw std::runtime_error("no control for slot " + std::to_string(slot));
  return *control;
}

std::vector<std::string> AqualumeDialogTest::PresetEntries() const {
  const corvane::platform::Window list = corvane::platform::GetDialogItem(Window(), corvane::shell::kPresetListId);
  std::vector<std::string> entries;
  for (int i = 0; i < corvane::platform::ComboGetCount(list); ++i) {
    entries.push_back(corvane::platform::ComboGetItemText(list, i));
  }
  return entries;
}

void AqualumeDialogTest::ChoosePreset(const std::string& entry) const {
  const corvane::platform::Window list = corvane::platform::GetDialogItem(Window(), corvane::shell::kPresetListId);
  // A failed ASSERT_GE returns from this function early, so no selection is changed and no message
  // is sent.
  const int index = corvane::platform::ComboFindStringExact(list, -1, entry);
  ASSERT_GE(index, 0) << entry;
  corvane::platform::ComboSetCurSel(list, index);
  // The choice is reported as a WM_COMMAND: wparam holds kComboSelChange in its high 16 bits and
  // the list's id in its low bits, and lparam holds the list's handle, so the dialog takes it as a
  // user's selection.
  corvane::platform::SendWindowMessage(
      Window(), corvane::platform::kWmCommand,
      (std::uintptr_t(corvane::platform::kComboSelChange) << 16) | std::uintptr_t(corvane::shell::kPresetListId),
      static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(list)));
}

void AqualumeDialogTest::Notify(std::int32_t notification, std::intptr_t detail) const {
  corvane::kit::PostNotification(Window(), notification, detail);
}

std::vector<std::uint8_t> AqualumeDialogTest::PackedRecord() const {
  corvane::Workbench& workbench = Dialog().workbench();
  // PackControls writes the controls into the workbench's record first; then the first kRecordSize
  // bytes are copied out.
  corvane::PackControls(workbench);
  const std::uint8_t* record = workbench.context().record;
  return {record, record + corvane::kRecordSize};
}

std::vector<std::uint8_t> AqualumeDialogTest::Shown(Rect area) const {
  const auto shown = corvane::platform::headless::Capture(Window());
  std::vector<std::uint8_t> pixels;
  for (int row = area.top; row < area.bottom; ++row) {
    // The capture has three bytes per pixel, so the row starts at area.left * 3; rows are joined
    // with no padding, so a 10 by 2 area gives 60 bytes.
    const std::uint8_t* first = shown->Row(row) + area.left * 3;
    pixels.insert(pixels.end(), first, first + area.Width() * 3);
  }
  return pixels;
}

void AqualumeDialogTest::Settle() const { corvane::platform::headless::DeliverPending(); }

}  // namespace aqualume_test
