/*
 * Wires Tessaform's real dialog and engine into the shell's test harness. SetUp copies the factory
 * pattern database into a scratch folder and points the harness at a filter definition whose
 * factories build the engine over that folder and wrap the dialog. The wrapper records the main
 * dialog in the running test when its controls are created. The accessors read the packed record,
 * slot values and pattern library through that pointer, so they work only after the dialog has
 * created its controls.
 */
#include "dialog_harness.h"

#include <memory>

#include "corvane/host/filter_definition.h"
#include "corvane/host/host_context.h"
#include "corvane/tessaform/dialog/tessaform_dialog.h"
#include "corvane/tessaform/dialog/viewer_page.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"
#include "corvane/workbench/record_ops.h"

namespace corvane::tessaform::testing {

namespace {

// Valid only while the current shell test is a TessaformDialogTest; the static_cast performs no
// check.
TessaformDialogTest& Test() { return *static_cast<TessaformDialogTest*>(shell::testing::ShellTest::current); }

// The filter's dialog, telling the test which main dialog it lives in.
class WatchedDialog : public shell::FilterDialog {
 public:
  explicit WatchedDialog(std::unique_ptr<shell::FilterDialog> inner) : inner_(std::move(inner)) {}
  const shell::ShellLayout& Layout() const override { return inner_->Layout(); }
  void CreateControls(shell::MainDialog& dialog) override {
    // Recorded before the inner dialog builds anything, so every later test step reaches this
    // dialog through Test().dialog.
    Test().dialog = &dialog;
    inner_->CreateControls(dialog);
  }
  // The remaining overrides forward unchanged, so the watched dialog behaves exactly as the one it
  // wraps.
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
  // The engine reads patterns from the test's own library folder, not an installed one.
  return std::make_unique<TessaformRun>(Test().library.string(), context.hostImage, context.scale);
}
std::unique_ptr<shell::FilterDialog> MakeDialog(host::HostContext& context) {
  return std::make_unique<WatchedDialog>(CreateTessaformDialog(context));
}

// The plug-in's definition, its engine reading the test's folder.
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
  // Adds half the thumbnail side to each axis of the corner; integer division rounds an odd side
  // down.
  return {corner.x + kDisplayThumbnailSide / 2, corner.y + kDisplayThumbnailSide / 2};
}

void TessaformDialogTest::SetUp() {
  ShellTest::SetUp();
  library = folder_ / "filter";
  std::filesystem::create_directories(library);
  // copy_file with default options throws if the target already exists, so each test needs a fresh
  // folder.
  std::filesystem::copy_file(CORVANE_FACTORY_DATABASE, library / kFactoryDatabaseName);
  definition = &kDefinition;
}

std::vector<std::uint8_t> TessaformDialogTest::PackedRecord() const {
  // Packs the current control values into the run context's record first, so the copy reflects
  // what the controls hold now and not what was last stored.
  PackControls(dialog->workbench());
  const std::uint8_t* record = dialog->runContext().record;
  return {record, record + kRecordSize};
}

std::int32_t TessaformDialogTest::SlotValue(int slot) const { return dialog->Context().ControlAt(slot)->GetValue(); }

PatternLibrary& TessaformDialogTest::Library() const {
  // dynamic_cast on a reference throws std::bad_cast if the engine is not a TessaformRun.
  return dynamic_cast<TessaformRun&>(dialog->workbench().engine()).Patterns().library;
}

}  // namespace corvane::tessaform::testing
