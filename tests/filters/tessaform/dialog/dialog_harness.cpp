#include "dialog_harness.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "corvane/host/entry_routine.h"
#include "corvane/host/filter_definition.h"
#include "corvane/host/host_context.h"
#include "corvane/host/plugin_interface.h"
#include "corvane/kit/notification.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/tessaform/dialog/tessaform_dialog.h"
#include "corvane/tessaform/dialog/viewer_page.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "corvane/workbench/record_ops.h"

namespace corvane::tessaform::testing {

TessaformDialogTest* TessaformDialogTest::current = nullptr;

namespace {

constexpr int kImageWidth = 96;
constexpr int kImageHeight = 64;

TessaformDialogTest& Test() { return *TessaformDialogTest::current; }

// The filter's dialog, telling the test which main dialog it lives in.
class WatchedDialog : public shell::FilterDialog {
 public:
  explicit WatchedDialog(std::unique_ptr<shell::FilterDialog> inner) : inner_(std::move(inner)) {}
  const shell::ShellLayout& Layout() const override { return inner_->Layout(); }
  void CreateControls(shell::MainDialog& dialog) override {
    Test().dialog = &dialog;
    inner_->CreateControls(dialog);
  }
  void CreateParameterControls(shell::MainDialog& dialog) override { inner_->CreateParameterControls(dialog); }
  void FinishInitialisation(shell::MainDialog& dialog) override { inner_->FinishInitialisation(dialog); }
  void BeforeControlsPainted(shell::MainDialog& dialog) override { inner_->BeforeControlsPainted(dialog); }
  void AfterControlsPainted(shell::MainDialog& dialog) override { inner_->AfterControlsPainted(dialog); }
  shell::CommandOutcome Command(shell::MainDialog& dialog, std::int32_t number, std::intptr_t detail) override {
    return inner_->Command(dialog, number, detail);
  }
  bool IsCommand(std::int32_t number) const override { return inner_->IsCommand(number); }
  bool DialogCommand(shell::MainDialog& dialog, std::uint32_t id, std::uint16_t code) override {
    return inner_->DialogCommand(dialog, id, code);
  }
  bool OtherMessage(shell::MainDialog& dialog, std::uint32_t message, std::uintptr_t wparam,
                    std::intptr_t lparam) override {
    return inner_->OtherMessage(dialog, message, wparam, lparam);
  }

 private:
  std::unique_ptr<shell::FilterDialog> inner_;
};

std::unique_ptr<EngineHooks> MakeEngine(host::HostContext& context) {
  return std::make_unique<TessaformRun>(Test().library.string(), context.hostImage, context.scale);
}
std::unique_ptr<shell::FilterDialog> MakeDialog(host::HostContext& context) {
  return std::make_unique<WatchedDialog>(CreateTessaformDialog(context));
}

const host::FilterDefinition kDefinition = {
    .name = "Tessaform",
    .keyPath = kRegistryKey,
    .filterId = kFilterId,
    .revision = kRevision,
    .defaultPresetOffset = kDefaultPresetOffset,
    .fieldTable = &kTessaformFieldTable,
    .keepsLastUsed = true,
    .firstUserPresetFallback = true,
    .defaultPresetName = kDefaultFactoryPreset,
    .createEngine = &MakeEngine,
    .runDialog = nullptr,
    .createDialog = &MakeDialog,
    .presetStyle = kPresetListStyle,
};

}  // namespace

platform::Point ThumbnailCentre(int index) {
  const platform::Point corner = ViewerThumbnailCorner(index);
  return {corner.x + kDisplayThumbnailSide / 2, corner.y + kDisplayThumbnailSide / 2};
}

void TessaformDialogTest::SetUp() {
  TemporaryRegistry::SetUp();
  platform::headless::Reset();
  library = folder_ / "filter";
  std::filesystem::create_directories(library);
  std::filesystem::copy_file(CORVANE_FACTORY_DATABASE, library / kFactoryDatabaseName);
  ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
  current = this;
}

void TessaformDialogTest::TearDown() {
  platform::headless::SetIdleHandler(nullptr);
  ::unsetenv("XDG_DATA_HOME");
  current = nullptr;
  TemporaryRegistry::TearDown();
}

TessaformDialogTest::Outcome TessaformDialogTest::Run(std::vector<std::function<void()>> steps) {
  std::vector<std::uint8_t> in(std::size_t(kImageWidth) * kImageHeight * planes);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = std::uint8_t((i * 2654435761u) >> 13);
  std::vector<std::uint8_t> out(in.size(), 0);
  host::PlatformData platformData{0};
  host::FilterRecord record{};
  record.imageSize = {std::int16_t(kImageHeight), std::int16_t(kImageWidth)};
  record.planes = planes;
  record.filterCase = 1;
  record.inRowBytes = record.outRowBytes = kImageWidth * planes;
  record.platformData = &platformData;

  host::EntryRoutine routine(kDefinition);
  Outcome outcome;
  EXPECT_EQ(routine.Call(host::kSelectorParameters, &record), 0);
  EXPECT_EQ(routine.Call(host::kSelectorStart, &record), 0);
  record.inData = in.data();
  record.outData = out.data();
  std::size_t next = 0;
  platform::headless::SetIdleHandler([&]() {
    if (next >= steps.size()) return false;
    steps[next++]();
    return true;
  });
  outcome.result = routine.Call(host::kSelectorContinue, &record);
  platform::headless::SetIdleHandler(nullptr);
  EXPECT_EQ(next, steps.size()) << "steps left when the dialog ended";
  dialog = nullptr;
  outcome.output = std::move(out);
  return outcome;
}

void TessaformDialogTest::Click(platform::Point p, std::uint32_t button) const {
  if (button == 0) {
    platform::headless::Click(Window(), p);
  } else {
    platform::headless::MouseDown(Window(), p, button);
    platform::headless::MouseUp(Window(), p, button + 1);
  }
}

void TessaformDialogTest::Move(platform::Point p) const { platform::headless::MouseMove(Window(), p); }

void TessaformDialogTest::Notify(std::int32_t number, std::intptr_t detail) const {
  kit::PostNotification(Window(), number, detail);
}

std::vector<std::uint8_t> TessaformDialogTest::PackedRecord() const {
  PackControls(dialog->workbench());
  const std::uint8_t* record = dialog->runContext().record;
  return {record, record + kRecordSize};
}

std::int32_t TessaformDialogTest::SlotValue(int slot) const { return dialog->Context().ControlAt(slot)->GetValue(); }

bool TessaformDialogTest::Shown(int control) const { return dialog->Context().ControlAt(control)->IsVisible(); }

PatternLibrary& TessaformDialogTest::Library() const {
  return dynamic_cast<TessaformRun&>(dialog->workbench().engine()).Patterns().library;
}

std::vector<std::string> TessaformDialogTest::Log() const { return platform::headless::EventLog(); }

}  // namespace corvane::tessaform::testing
