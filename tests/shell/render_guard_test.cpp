// Input during a preview pass, on the dialog's real queue: what the pass's
// abort check takes, drops and leaves queued, and that nothing opened from
// inside a pass renders inside it.
#include <gtest/gtest.h>

#include <algorithm>

#include "corvane/kit/notification.h"
#include "corvane/kit/popup_template.h"
#include "corvane/kit/selector.h"
#include "shell_test_support.h"

namespace corvane::shell::testing {
namespace {

using platform::Point;

// Runs `inject` once, at the first row check of the first pass after the
// dialog's own first one (the pass a slider drag starts).
std::function<void(Workbench&)> Once(Observations& seen, std::function<void()> inject) {
  return [&seen, inject, done = false](Workbench&) mutable {
    if (done || seen.previewPasses < 2) return;
    done = true;
    inject();
  };
}

struct QueuedCase {
  const char* name;
  std::int32_t command;
  std::int16_t result;
};
void PrintTo(const QueuedCase& c, std::ostream* os) { *os << c.name; }

class CommandsDuringAPass : public ShellTest, public ::testing::WithParamInterface<QueuedCase> {};

// A pass drops a pending value change (it renders the newest values anyway)
// but leaves commands queued: they act once the pass is over.
TEST_P(CommandsDuringAPass, StayQueuedWhileValueChangesAreDropped) {
  const QueuedCase& c = GetParam();
  onCheckRow = Once(seen, [&] {
    Post(kSliderCommand);
    Post(c.command);
  });
  const Outcome outcome = Run({[&] { DragSliderTo(0, 25); }});
  EXPECT_EQ(outcome.result, c.result);
  EXPECT_NE(std::find(seen.notifications.begin(), seen.notifications.end(), c.command), seen.notifications.end());
  // The drag's own notification only; the one posted inside the pass was dropped.
  EXPECT_EQ(std::count(seen.notifications.begin(), seen.notifications.end(), kSliderCommand), 1);
}

INSTANTIATE_TEST_SUITE_P(Shell, CommandsDuringAPass,
                         ::testing::Values(QueuedCase{"Apply", kCommandApply, 0},
                                           QueuedCase{"Cancel", kCommandCancel, -128}),
                         [](const ::testing::TestParamInfo<QueuedCase>& info) { return std::string(info.param.name); });

using RenderGuard = ShellTest;

// A click on the preset list while a pass runs reaches the list after the
// pass: the list opens, Escape closes the list (not the dialog), and the
// dialog is then applied.
TEST_F(RenderGuard, MouseForTheListStaysQueued) {
  const Point list{kTestLayout.presetList.left + 20, kTestLayout.presetList.top + 8};
  onCheckRow = Once(seen, [&] { Click(list); });
  const Outcome outcome = Run({[&] { DragSliderTo(0, 25); }, [&] { platform::headless::Key(platform::kVkEscape); },
                               [&] { Post(kCommandApply); }});
  EXPECT_EQ(outcome.result, 0);
  EXPECT_NE(std::find(seen.presetListCodes.begin(), seen.presetListCodes.end(), platform::kComboSelEndCancel),
            seen.presetListCodes.end());
}

// A gallery pressed while a pass runs opens its grid only after the pass has
// stopped, and no pass runs while the grid is open; the pick lands and is
// rendered once the grid has closed.
TEST_F(RenderGuard, GalleryPressedDuringAPassOpensAfterIt) {
  const Point cell{kGalleryCell.left + 13, kGalleryCell.top + 13};
  onCheckRow = Once(seen, [&] { Press(cell); });
  bool gridOpened = false;
  Run({[&] { DragSliderTo(0, 25); },
       [&] {
         // The loop is idle inside the grid's own loop now.
         const platform::Window grid = Dialog().Context().openPopup;
         ASSERT_NE(grid, nullptr);
         gridOpened = true;
         const Point onThird = platform::ScreenToClient(Window(), platform::ClientToScreen(grid, {2 * 44 + 22, 14}));
         Release(onThird);
       },
       [&] {
         EXPECT_EQ(Dialog().Context().openPopup, nullptr);
         EXPECT_EQ(Dialog().Context().ControlAt(1)->GetValue(), 2);
       }});
  EXPECT_TRUE(gridOpened);
  EXPECT_EQ(seen.deepest, 1);
  EXPECT_EQ(seen.passesWhilePopupOpen, 0);
  ASSERT_FALSE(seen.liftsPrepared.empty());
  EXPECT_EQ(seen.liftsPrepared.back(), 25);
  // The last pass rendered the pick: blue raised by 20.
}

// A modal loop opened from inside a pass (a message box, a picker) delivers
// the dialog's messages: a render asked for there only restarts the running
// pass, and a paint there shows the last finished image.
TEST_F(RenderGuard, ModalLoopInsideAPassNeitherNestsARenderNorShowsHalfAPass) {
  class Nested : public platform::DialogHandler {
   public:
    intptr_t HandleMessage(platform::Window dialog, std::uint32_t message, std::uintptr_t, std::intptr_t) override {
      if (message == platform::kWmInitDialog) window = dialog;
      return 0;
    }
    platform::Window window = nullptr;
  } nested;
  std::vector<std::uint8_t> before, during;
  onCheckRow = Once(seen, [&] {
    Dialog().WriteControlValue(0, 55);
    Post(kSliderCommand);
    platform::InvalidateRect(Window(), nullptr);
    platform::RunDialogFromTemplate(kit::PopupTemplate(), Window(), nested);
  });
  Run({[&] {
         before = ShownPreview();
         Dialog().WriteControlValue(0, 20);
         Post(kSliderCommand);
       },
       [&] {
         // Idle inside the nested loop: the render request and the paint
         // have been delivered.
         during = ShownPreview();
         platform::EndDialog(nested.window, 0);
       },
       [&] { EXPECT_EQ(SliderValue(), 55); }});
  EXPECT_EQ(seen.deepest, 1);
  EXPECT_EQ(during, before);
  EXPECT_EQ(seen.liftsPrepared, (std::vector<std::int32_t>{0, 20, 55}));
}

}  // namespace
}  // namespace corvane::shell::testing
