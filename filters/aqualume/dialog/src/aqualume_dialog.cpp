/*
 * Builds the filter's dialog on the shared shell: parameter controls, two waveform diagram frames
 * backed by the library's diagram caches, the two variation buttons, the shape frames and the
 * common controls. After the controls exist, FinishInitialisation paints the waveshape sheet into
 * the shape selectors and registers the dialog as the ripple engine's preview-pass listener. From
 * then on each prepared preview pass refreshes the diagram caches, and only frames whose cache
 * drew again are redrawn. Generator numbers go to RunGeneratorCommand, the background-colour
 * notification sets the mask toggle's visibility, and the destructor unregisters the listener.
 */
#include "corvane/aqualume/aqualume_dialog.h"

#include "corvane/aqualume/dialog_layout.h"
#include "corvane/aqualume/generator_commands.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/aqualume/waveform_diagram.h"
#include "corvane/aqualume/waveshape_sheet.h"
#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/selector.h"
#include "corvane/presets/control_values.h"
#include "corvane/shell/generator_slots.h"
#include "corvane/shell/main_dialog.h"
#include "corvane/shell/shell_layout.h"
#include "corvane/workbench/random.h"
#include "diagram_frame.h"
#include "parameter_controls.h"

namespace corvane::aqualume {

namespace {

using shell::CommandOutcome;
using shell::CommonControl;
using shell::MainDialog;

class AqualumeDialog : public shell::FilterDialog, private PreviewPassListener {
 public:
  // engine_ is set only when FinishInitialisation found a RippleEngine, so the engine is left
  // without a pointer to this dialog and nothing is cleared otherwise.
  ~AqualumeDialog() override {
    if (engine_ != nullptr) engine_->SetPreviewPassListener(nullptr);
  }

  const shell::ShellLayout& Layout() const override { return shell::kAqualumeLayout; }

  void CreateControls(MainDialog& dialog) override {
    // Called through the override, so the parameter controls are added before the diagram frames,
    // buttons and common controls.
    CreateParameterControls(dialog);
    kit::DialogContext& c = dialog.Context();
    for (int wave = 0; wave < 2; ++wave) {
      // Each frame holds LibraryDiagramCache(wave) by reference, so a cache updated by a preview
      // pass is what that frame's next Draw shows.
      diagrams_[wave] =
          kit::AddControl<DiagramFrame>(c, kDiagramFrames[wave], kDiagramOrigins[wave], LibraryDiagramCache(wave));
    }
    AddButton(c, kWaveVariationsButton, kCommandWaveVariations, "Wave Variations");
    AddButton(c, kLightVariationsButton, kCommandLightVariations, "Light/Shadow Variations");
    dialog.AddCommonControl(CommonControl::kPerformanceMeter);
    for (const platform::Rect& frame : kShapeFrames) kit::AddControl<kit::GroupFrame>(c, frame, "");
    for (CommonControl common : {CommonControl::kApply, CommonControl::kCancel, CommonControl::kHelp,
                                 CommonControl::kRandom, CommonControl::kUndo, CommonControl::kRedo,
                                 CommonControl::kHomePageLink, CommonControl::kPreview,
                                 CommonControl::kProgressStrip}) {
      dialog.AddCommonControl(common);
    }
  }

  void CreateParameterControls(MainDialog& dialog) override { AddParameterControls(dialog.Context()); }

  void FinishInitialisation(MainDialog& dialog) override {
    PaintWaveshapeSheets(dialog);
    // The diagrams follow the settings of every preview pass.
    engine_ = dynamic_cast<RippleEngine*>(&dialog.workbench().engine());
    if (engine_ != nullptr) engine_->SetPreviewPassListener(this);
    // Sets the toggle for the initial background before the first paint.
    ShowMaskToggleForMode(dialog);
  }

  // Worked out again from the background control's current value before every paint.
  void BeforeControlsPainted(MainDialog& dialog) override { ShowMaskToggleForMode(dialog); }

  CommandOutcome Command(MainDialog& dialog, std::int32_t number, std::intptr_t) override {
    if (IsGeneratorCommand(number)) {
      shell::DialogGeneratorSlots slots(dialog);
      // The bool result is not needed, because IsGeneratorCommand accepts exactly the numbers
      // RunGeneratorCommand runs.
      RunGeneratorCommand(number, ModuleRandom(), slots);
      return CommandOutcome::kGenerated;
    }
    // A new background colour can switch transparency on or off, so the toggle is updated and a
    // render is asked for.
    if (number == kNotifyBackgroundColour) {
      ShowMaskToggleForMode(dialog);
      return CommandOutcome::kRender;
    }
    return CommandOutcome::kNotMine;
  }

  bool IsCommand(std::int32_t number) const override {
    // Must accept the same numbers that Command handles rather than answering kNotMine.
    return IsGeneratorCommand(number) || number == kNotifyBackgroundColour;
  }

 private:
  static void AddButton(kit::DialogContext& c, platform::Point at, std::int32_t command, const char* hint) {
    kit::AddControl<kit::BitmapButton>(c, platform::Rect{at.x, at.y, at.x, at.y}, kVariationsButton,
                                       kVariationsButton, command, hint);
  }

  // Both shape selectors show the one sheet; should the bitmap cache have
  // been full, each holds its own copy, and both are painted.
  static void PaintWaveshapeSheets(MainDialog& dialog) {
    // Remembers the last surface drawn, so a shared sheet is drawn once: Wave-I paints sheet S,
    // then Wave-II finds S equal to painted and skips it.
    platform::Surface* painted = nullptr;
    for (int slot : {kWave1Shape, kWave2Shape}) {
      auto* selector = dynamic_cast<kit::Selector*>(dialog.Context().ControlAt(slot));
      // A selector that is missing or has no image is passed over.
      if (selector == nullptr || selector->Image() == nullptr) continue;
      platform::Surface* sheet = selector->Image()->Pixels();
      if (sheet == nullptr || sheet == painted) continue;
      DrawWaveshapeSheet(*sheet);
      painted = sheet;
    }
  }

  // "Transparency Mask" means something only over a transparent background:
  // it shows and takes clicks in that mode and is hidden (keeping its value)
  // in the others.
  static void ShowMaskToggleForMode(MainDialog& dialog) {
    const kit::Control* colour = dialog.Context().ControlAt(kBackgroundColor);
    kit::Control* mask = dialog.Context().ControlAt(kTransparencyMask);
    if (colour == nullptr || mask == nullptr) return;
    // Only the decoded colour's Transparent flag decides; SetShown leaves the toggle's value
    // untouched.
    mask->SetShown(DecodeColour(colour->GetValue()).Transparent());
  }

  // Runs for each preview pass. Update draws only when the wave's DiagramKey changed, and only
  // then is that frame redrawn. A frame that CreateControls never made is skipped.
  void PreviewPassPrepared(const RippleSettings& settings) override {
    for (int wave = 0; wave < 2; ++wave) {
      if (LibraryDiagramCache(wave).Update(settings.waves[wave]) && diagrams_[wave] != nullptr) {
        diagrams_[wave]->Redraw();
      }
    }
  }

  RippleEngine* engine_ = nullptr;
  // Null until CreateControls; index 0 is Wave-I and index 1 is Wave-II, matching the cache index.
  DiagramFrame* diagrams_[2] = {nullptr, nullptr};
};

}  // namespace

std::unique_ptr<shell::FilterDialog> CreateDialog(host::HostContext&) { return std::make_unique<AqualumeDialog>(); }

}  // namespace corvane::aqualume
