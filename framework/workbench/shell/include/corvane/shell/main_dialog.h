// The main dialog shared by the filters: the window "MAIN" sized and placed
// for the filter, the skin, the common controls, the preview with its
// performance meter and progress strip, the preset list, undo and redo, help
// and home page, and the result of the run (0 apply, -128 cancel, -108 a
// render that could not get its memory). The filter adds its own part
// through a FilterDialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "corvane/kit/dialog_context.h"
#include "corvane/kit/dialog_skin.h"
#include "corvane/kit/progress_meter.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/window.h"
#include "corvane/shell/filter_dialog.h"
#include "corvane/shell/preview_control.h"
#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"

namespace corvane::kit {
class ColourHost;
}

namespace corvane::shell {

class ControlSlots;
class RunPresets;

// What the run lends its main dialog.
struct ShellRun {
  RunContext& context;  // the current record, the links, the planes and the host's image
  Workbench& workbench;
  const platform::ResourceModule& module;  // the plug-in's dialogs, pictures and help
  kit::ColourHost* colours = nullptr;      // the editor's colours and picker; null: none
};

// Result of Run when the dialog could not be opened at all.
inline constexpr std::int16_t kDialogNotOpened = -1;

// The shell's own notification numbers.
inline constexpr std::int32_t kCommandApply = 1;
inline constexpr std::int32_t kCommandCancel = 2;
inline constexpr std::int32_t kCommandUndo = 191;
inline constexpr std::int32_t kCommandRedo = 192;
inline constexpr std::int32_t kCommandRandom = 196;
inline constexpr std::int32_t kCommandHelp = 215;
inline constexpr std::int32_t kCommandHomePage = 1029;
inline constexpr std::int32_t kNotifyPreview = 2001;  // 2001-2004: the preview's mouse notifications

inline constexpr int kPresetListId = 1033;
inline constexpr int kHiddenButtonId = 1034;

// The common controls, in the order of the shell's table.
enum class CommonControl { kApply, kCancel, kHelp, kRandom, kUndo, kRedo, kHomePageLink, kPerformanceMeter, kPreview, kProgressStrip };

class MainDialog final : public platform::DialogHandler, public kit::SkinHost, private PreviewHost {
 public:
  MainDialog(const ShellRun& run, FilterDialog& filter);
  ~MainDialog() override;
  MainDialog(const MainDialog&) = delete;
  MainDialog& operator=(const MainDialog&) = delete;

  // Runs the modal dialog over `owner`; returns 0, -128, -108, or
  // kDialogNotOpened. Once it has returned, the preview, the progress strip
  // and the controls are gone and the run renders the whole image.
  std::int16_t Run(platform::Window owner);

  intptr_t HandleMessage(platform::Window dialog, std::uint32_t message, std::uintptr_t wparam,
                         std::intptr_t lparam) override;

  // For the filter's part.
  kit::DialogContext& Context() { return context_; }
  kit::DialogSkin& Skin() { return skin_; }
  Workbench& workbench() { return run_.workbench; }
  RunContext& runContext() { return run_.context; }
  const ShellRun& run() const { return run_; }
  const ShellLayout& Layout() const { return layout_; }
  platform::Window Window() const { return context_.window; }
  PreviewControl* Preview() const { return preview_; }
  kit::ProgressMeter* ProgressStrip() const { return progress_.get(); }
  // The preset list, once the dialog has initialised (null before).
  RunPresets* Presets() const { return presets_.get(); }

  void AddCommonControls();
  void AddCommonControl(CommonControl which);

  // The generator commands' way of setting a parameter: straight into the
  // value of the control of `slot`, without its range rules (see
  // CommandOutcome::kGenerated for the repaint and render that follow).
  void WriteControlValue(int slot, std::int32_t value);
  // Repaints the whole dialog now.
  void RepaintNow();
  // Renders the preview; a render that cannot get its memory ends the dialog
  // with -108.
  void RenderPreview();
  // Ends the dialog with a result code.
  void End(std::int16_t result);

  // kit::SkinHost
  void SetDialogSkin(kit::DialogSkin* skin) override;
  void ClearPreviewStartTime() override;
  void SetProgressMeter(kit::ProgressMeter* meter) override;
  bool RenderPassRunning() const override;
  void RestartRenderPassLater() override;

 private:
  class ProgressStripLink : public ProgressLink {
   public:
    kit::ProgressMeter* meter = nullptr;
    void Step(int n) override {
      if (meter != nullptr) meter->Step(n);
    }
    void StartEraseTimer() override {
      if (meter != nullptr) meter->ArmReset();
    }
  };
  // When a render asked for "later" may run: only once the dialog's queue has
  // delivered what was put back into it before the request.
  enum class LaterRender { kNone, kAwaitingWake, kReady };

  intptr_t Dispatch(platform::Window dialog, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam);
  void Initialise(platform::Window dialog);
  void PlaceWindow(platform::Window dialog);
  void WarnIfScreenIsSmall(platform::Window dialog);
  void Paint();
  bool Command(std::uint32_t id, std::uint16_t code);
  void Notified(std::int32_t number, std::intptr_t detail);
  void ShellCommand(std::int32_t number);
  bool IsPlainRender(std::int32_t number) const;

  // PreviewHost
  bool ControlInputPending() override;
  void PreviewRenderFailed(std::int16_t result) override;

  ShellRun run_;
  FilterDialog& filter_;
  const ShellLayout& layout_;
  kit::DialogContext context_;
  kit::DialogSkin skin_;
  std::unique_ptr<ControlSlots> slots_;
  std::unique_ptr<RunPresets> presets_;
  std::unique_ptr<kit::ProgressMeter> progress_;
  ProgressStripLink progressLink_;
  PreviewControl* preview_ = nullptr;
  std::int16_t result_ = kDialogNotOpened;
  bool initialised_ = false;
  bool ended_ = false;
  int depth_ = 0;
  LaterRender laterRender_ = LaterRender::kNone;
};

}  // namespace corvane::shell
