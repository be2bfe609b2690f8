/*
 * Supplies the emblem filter's dialog to the shell: it lays out the controls, paints the
 * shape-gallery icons once the engine exists, and turns the dialog's own commands into parameter
 * changes. CreateControls adds every parameter control first, in slot order, so a slot number
 * doubles as its control's index. It then interleaves the filter's buttons and frames with the
 * shell's common controls in a fixed order. Command writes through DialogGeneratorSlots and
 * reports whether it generated new settings, needs only a render, or does not own the number.
 */
#include "corvane/crestmark/emblem_dialog.h"

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/emblem_commands.h"
#include "corvane/crestmark/emblem_engine.h"
#include "corvane/crestmark/shape_icons.h"
#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/colour_selector.h"
#include "corvane/kit/group_frame.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/selector.h"
#include "corvane/kit/slider.h"
#include "corvane/shell/generator_slots.h"
#include "corvane/shell/main_dialog.h"
#include "corvane/shell/shell_layout.h"
#include "emblem_controls.h"

namespace corvane::crestmark {
namespace {

using shell::CommandOutcome;
using shell::CommonControl;
using shell::MainDialog;

class EmblemDialog : public shell::FilterDialog {
 public:
  const shell::ShellLayout& Layout() const override { return shell::kCrestmarkLayout; }

  void CreateParameterControls(MainDialog& dialog) override {
    for (int slot = 0; slot < kSlotCount; ++slot) AddParameterControl(dialog.Context(), slot);
  }

  // After the slots: the dialog's own buttons and frames with the shell's
  // common controls between them, in the order of the dialog's table.
  void CreateControls(MainDialog& dialog) override {
    CreateParameterControls(dialog);
    kit::DialogContext& context = dialog.Context();
    AddResetAllButton(context);
    AddWaveformFrames(context);
    for (int layer = 0; layer < kLayerCount; ++layer) AddResetLayerButton(context, layer);
    AddVariationButtons(context);
    dialog.AddCommonControl(CommonControl::kPerformanceMeter);
    AddLayerFrame(context, 1);
    AddLayerFrame(context, 0);
    dialog.AddCommonControl(CommonControl::kRandom);
    dialog.AddCommonControl(CommonControl::kHelp);
    AddLayerFrame(context, 2);
    for (CommonControl which : {CommonControl::kCancel, CommonControl::kApply, CommonControl::kUndo,
                                CommonControl::kRedo, CommonControl::kHomePageLink, CommonControl::kPreview,
                                CommonControl::kProgressStrip}) {
      dialog.AddCommonControl(which);
    }
  }

  // The three galleries share one canvas: the icons painted on it once show
  // in all of them.
  void FinishInitialisation(MainDialog& dialog) override {
    // Both casts guard against a different engine or a non-selector control at the kLayer1Shape
    // slot. In either case, or when the gallery has no image, no icons are drawn.
    const auto* engine = dynamic_cast<const EmblemEngine*>(&dialog.workbench().engine());
    const auto* gallery = dynamic_cast<const kit::Selector*>(dialog.Context().ControlAt(kLayer1Shape));
    if (engine == nullptr || gallery == nullptr || gallery->Image() == nullptr) return;
    // A null pixel surface also skips drawing. The noise tables come from the engine, so this must
    // run after the engine is created.
    if (platform::Surface* canvas = gallery->Image()->Pixels()) DrawShapeIcons(*canvas, engine->noiseTables());
  }

  CommandOutcome Command(MainDialog& dialog, std::int32_t number, std::intptr_t) override {
    shell::DialogGeneratorSlots slots(dialog);
    switch (number) {
      case shell::kCommandRandom:
        // Random and Shape Variations share RandomiseShapes. The flag is false for the shell's
        // Random command and true for variations.
        RandomiseShapes(ModuleRandom(), slots, false);
        return CommandOutcome::kGenerated;
      case kShapeVariations:
        RandomiseShapes(ModuleRandom(), slots, true);
        return CommandOutcome::kGenerated;
      case kLightShadowVariations:
        VaryLightAndShadow(ModuleRandom(), slots);
        return CommandOutcome::kGenerated;
      case kResetAll:
        ResetAll(slots);
        return CommandOutcome::kGenerated;
      // The three reset-layer commands map to layers 0 to 2 by subtraction, so kResetLayer1 + 2
      // resets layer 2.
      case kResetLayer1:
      case kResetLayer1 + 1:
      case kResetLayer1 + 2:
        ResetLayer(slots, number - kResetLayer1);
        return CommandOutcome::kGenerated;
      case kShapePicked:
      case kLayer2ShapePicked:
        // The gallery writes its number where the layer's eye sits; the eye
        // goes back on top of it.
        RedrawVisibilityToggles(dialog.Context());
        // Reports kRender rather than kGenerated. Both shape-picked numbers are handled the same
        // way, whichever layer's gallery sent them.
        return CommandOutcome::kRender;
      default:
        return CommandOutcome::kNotMine;
    }
  }

  // Lists exactly the numbers that Command answers with kGenerated. The shape-picked commands,
  // answered with kRender, are not included.
  bool IsCommand(std::int32_t number) const override {
    switch (number) {
      case shell::kCommandRandom:
      case kShapeVariations:
      case kLightShadowVariations:
      case kResetAll:
      case kResetLayer1:
      case kResetLayer1 + 1:
      case kResetLayer1 + 2:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

// Returns a fresh dialog on each call; EmblemDialog keeps no state of its own.
std::unique_ptr<shell::FilterDialog> CreateEmblemDialog() { return std::make_unique<EmblemDialog>(); }

}  // namespace corvane::crestmark
