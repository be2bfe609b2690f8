/*
 * Supplies the Passthrough filter's part of the shared main dialog: a layout copied from
 * Aqualume's under Passthrough's own texts, one boxed Lift slider, and the random settings command
 * that writes a random Lift into the dialog. CreateDialog makes a fresh PassthroughDialog per
 * call, and the shell reaches it only through the FilterDialog overrides.
 */
#include "passthrough_dialog.h"

#include "corvane/kit/placement.h"
#include "corvane/kit/slider.h"
#include "corvane/shell/main_dialog.h"
#include "corvane/shell/shell_layout.h"
#include "corvane/workbench/random.h"

namespace corvane::passthrough {

namespace {

// Aqualume's geometry (a 776 x 546 client area, the preview at (26, 22)) with
// Passthrough's name, help and page; no screen warning.
const shell::ShellLayout kLayout = [] {
  // Copying the Aqualume layout keeps every field not overwritten below as Aqualume has it, the
  // geometry included.
  shell::ShellLayout layout = shell::kAqualumeLayout;
  layout.title = "Passthrough";
  layout.version = "1.0";
  layout.warnsOnSmallScreen = false;
  layout.helpDocument = "Passthrough.htm";
  layout.homePage = "passthrough/";
  return layout;
}();

constexpr platform::Point kLiftTrack{600, 120};
// The slider's length is also the upper bound handed to RandomInt by the random command.
constexpr int kLiftLength = 100;
// The command the slider sends when it moves.
constexpr std::int32_t kLiftChanged = 2000;

class PassthroughDialog : public shell::FilterDialog {
 public:
  const shell::ShellLayout& Layout() const override { return kLayout; }

  void CreateParameterControls(shell::MainDialog& dialog) override {
    // Value text at offset (104, 7) and label at (0, 18) from the track; the first argument 121 is
    // the value the Tessaform dialog names kThumb.
    kit::AddControl<kit::Slider>(dialog.Context(), 121, kLiftTrack, platform::Size{kLiftLength, 0}, kit::Slider::kBoxed,
                                 kit::PackPlacement(104, 7), "Lift", kit::PackPlacement(0, 18),
                                 "Lift: raises every colour", kLiftChanged);
  }

  // The random settings button: a random Lift, then repaint and render.
  shell::CommandOutcome Command(shell::MainDialog& dialog, std::int32_t number, std::intptr_t) override {
    // Any other number is reported as kNotMine, so the shell's own handling still runs for it.
    if (number != shell::kCommandRandom) return shell::CommandOutcome::kNotMine;
    dialog.WriteControlValue(kLiftSlot, RandomInt(0, kLiftLength));
    return shell::CommandOutcome::kGenerated;
  }
  // Must name exactly the numbers that Command answers.
  bool IsCommand(std::int32_t number) const override { return number == shell::kCommandRandom; }
};

}  // namespace

std::unique_ptr<shell::FilterDialog> CreateDialog(host::HostContext&) { return std::make_unique<PassthroughDialog>(); }

}  // namespace corvane::passthrough
