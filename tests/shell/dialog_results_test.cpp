// How the main dialog ends and what the run does then; what the shell's
// commands render; the screen check, captions and placement.
#include <gtest/gtest.h>

#include <optional>

#include "corvane/kit/colour_host.h"
#include "corvane/platform/registry.h"
#include "corvane/presets/preset_record.h"
#include "corvane/shell/screen_check.h"
#include "corvane/shell/shell_layout.h"
#include "shell_test_support.h"

namespace corvane::shell::testing {
namespace {

using platform::Point;

Point Centre(Point corner) { return {corner.x + 14, corner.y + 14}; }

std::optional<std::vector<std::uint8_t>> LastUsed() {
  std::vector<std::uint8_t> record(64);
  std::string name = "Last Used";
  if (platform::AccessRegistryValue(platform::RegistryRoot::LocalMachine, kTestKey, name, record.data(), 0, 64) != 0) {
    return std::nullopt;
  }
  return record;
}

struct EndCase {
  const char* name;
  std::function<void(ShellTest&)> act;
  std::int16_t result;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DialogEnds : public ShellTest, public ::testing::WithParamInterface<EndCase> {};

// After a change of the slider (lift 30) the dialog is ended in each way:
// apply renders the whole image with the dialog's settings and stores them;
// cancel renders nothing, stores nothing and leaves the host's rectangles.
TEST_P(DialogEnds, ResultRenderAndLastUsed) {
  const EndCase& c = GetParam();
  const Outcome outcome = Run({[&] { DragSliderTo(0, 30); }, [&] { c.act(*this); }});
  EXPECT_EQ(outcome.result, c.result);
  const bool applied = c.result == 0;
  EXPECT_EQ(seen.fullPasses, applied ? 1 : 0);
  EXPECT_EQ(outcome.rectanglesEmptied, applied);
  EXPECT_EQ(LastUsed().has_value(), applied);
  if (applied) {
    EXPECT_EQ(outcome.output[0], 30);  // red of the first pixel, 0 + 30
    int cursor = kRecordStreamStartBit;
    EXPECT_EQ(ReadBits(LastUsed()->data(), cursor, 8), 30u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shell, DialogEnds,
    ::testing::Values(
        EndCase{"ApplyButton", [](ShellTest& t) { t.Click(Centre(kTestLayout.apply)); }, 0},
        EndCase{"Enter", [](ShellTest&) { platform::headless::Key(platform::kVkReturn); }, 0},
        EndCase{"NotificationOne", [](ShellTest& t) { t.Post(kCommandApply); }, 0},
        EndCase{"CancelButton", [](ShellTest& t) { t.Click(Centre(kTestLayout.cancel)); }, -128},
        EndCase{"Escape", [](ShellTest&) { platform::headless::Key(platform::kVkEscape); }, -128},
        EndCase{"CloseBox", [](ShellTest& t) { platform::PostWindowMessage(t.Window(), platform::kWmClose, 0, 0); },
                -128},
        EndCase{"NotificationTwo", [](ShellTest& t) { t.Post(kCommandCancel); }, -128}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

using ShellOutOfMemory = ShellTest;

// A preview pass that cannot get its memory ends the dialog with -108, and
// the run then makes no full-image pass: after a change, and on the very
// first pass the dialog runs when it opens.
TEST_F(ShellOutOfMemory, EndsTheDialogAndSkipsTheFullImagePass) {
  onPrepare = [](Workbench& wb) { return wb.params[0] > 0 ? kPrepareOutOfMemory : kPrepared; };
  Outcome outcome = Run({[&] { DragSliderTo(0, 30); }});
  EXPECT_EQ(outcome.result, -108);
  EXPECT_EQ(seen.fullPasses, 0);
  EXPECT_FALSE(outcome.rectanglesEmptied);

  seen = {};
  onPrepare = [](Workbench&) { return kPrepareOutOfMemory; };
  outcome = Run({});
  EXPECT_EQ(outcome.result, -108);
  EXPECT_EQ(seen.previewPasses, 1);
  EXPECT_EQ(seen.fullPasses, 0);
}

using ShellCommands = ShellTest;

// Undo and redo render nothing themselves: the repaint they ask for renders
// the restored state. Help and the home page never render.
TEST_F(ShellCommands, UndoRedoRenderThroughTheirRepaintHelpAndHomePageNever) {
  int passes = 0, inPaint = 0;
  auto mark = [&] {
    passes = seen.previewPasses;
    inPaint = seen.passesInPaint;
  };
  Run({[&] { DragSliderTo(0, 10); }, [&] { DragSliderTo(10, 20); },
       [&] {
         mark();
         Post(kCommandUndo);
       },
       [&] {
         EXPECT_EQ(seen.previewPasses, passes + 1);
         EXPECT_EQ(seen.passesInPaint, inPaint + 1);
         EXPECT_EQ(seen.liftsPrepared.back(), 10);
         EXPECT_EQ(SliderValue(), 10);
         mark();
         Post(kCommandRedo);
       },
       [&] {
         EXPECT_EQ(seen.previewPasses, passes + 1);
         EXPECT_EQ(seen.passesInPaint, inPaint + 1);
         EXPECT_EQ(seen.liftsPrepared.back(), 20);
         mark();
         Post(kCommandHomePage);
         Click({kTestLayout.homePageLink.x + 3, kTestLayout.homePageLink.y + 3});
       },
       [&] { EXPECT_EQ(seen.previewPasses, passes); }});
  int opened = 0;
  for (const std::string& line : Log()) opened += line == "open https://www.corvane.example/shelltest/" ? 1 : 0;
  EXPECT_EQ(opened, 2);
}

// Undo after three changes restores the first state exactly: the record and
// what the preview shows.
TEST_F(ShellCommands, UndoAfterThreeChangesRestoresTheFirstExactly) {
  std::vector<std::uint8_t> firstPixels, firstRecord;
  Run({[&] { DragSliderTo(0, 10); },
       [&] {
         firstPixels = PreviewPixels();
         firstRecord.assign(Dialog().runContext().record, Dialog().runContext().record + 64);
         DragSliderTo(10, 20);
       },
       [&] { DragSliderTo(20, 30); },
       [&] {
         EXPECT_NE(PreviewPixels(), firstPixels);
         Post(kCommandUndo);
         Post(kCommandUndo);
       },
       [&] {
         const std::uint8_t* record = Dialog().runContext().record;
         EXPECT_EQ(std::vector<std::uint8_t>(record, record + 64), firstRecord);
         EXPECT_EQ(PreviewPixels(), firstPixels);
         EXPECT_EQ(SliderValue(), 10);
       }});
}

// The random settings button: the filter writes its values into the
// controls, the dialog is repainted and the preview rendered (not inside
// the repaint); the value is written as it is, past a control's range too.
TEST_F(ShellCommands, GeneratorWritesRepaintsAndRenders) {
  Run({[&] { Click(Centre(kTestLayout.random)); },
       [&] {
         EXPECT_EQ(SliderValue(), 77);
         EXPECT_EQ(seen.liftsPrepared.back(), 77);
         EXPECT_EQ(seen.passesInPaint, 0);
         Dialog().WriteControlValue(1, kGalleryLast + 2);
         EXPECT_EQ(Dialog().Context().ControlAt(1)->GetValue(), kGalleryLast + 2);
       }});
}

// The mouse's side buttons step back and forth where the layout says so
// (Tessaform's dialog), and do nothing elsewhere.
TEST_F(ShellCommands, SideButtonUndoesOnlyWhereTheLayoutSaysSo) {
  for (const ShellLayout* l : {&kTessaformLayout, &kTestLayout}) {
    seen = {};
    layout = l;
    Run({[&] { DragSliderTo(0, 10); }, [&] { DragSliderTo(10, 20); },
         [&] { Release({300, 300}, platform::kWmXButtonUp); },
         [&, l] { EXPECT_EQ(SliderValue(), l == &kTessaformLayout ? 10 : 20) << l->title; }});
  }
}

struct ScreenCase {
  platform::Size screen;
  bool warns;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen.width << " x " << c.screen.height; }

class ScreenCheck : public ShellTest, public ::testing::WithParamInterface<ScreenCase> {};

// The two larger dialogs warn below 1000 x 740 and open anyway; Tessaform's
// never warns.
TEST_P(ScreenCheck, WarnsWithTheScreenSizeFilledIn) {
  const ScreenCase& c = GetParam();
  for (const ShellLayout* l : {&kAqualumeLayout, &kCrestmarkLayout, &kTessaformLayout}) {
    platform::headless::Reset();
    platform::headless::SetScreenSize(c.screen);
    layout = l;
    bool opened = false;
    Run({[&] { opened = platform::IsWindowVisible(Window()); }});
    EXPECT_TRUE(opened);
    const std::string expected = "messagebox Warning!: You are using " + std::to_string(c.screen.width) + " x " +
                                 std::to_string(c.screen.height) +
                                 " screen resolution.\\n It is not enough for this filter.";
    const std::vector<std::string> log = Log();
    const bool warned = std::find(log.begin(), log.end(), expected) != log.end();
    EXPECT_EQ(warned, c.warns && l->warnsOnSmallScreen) << l->title << " " << c.screen.width;
  }
}

INSTANTIATE_TEST_SUITE_P(Shell, ScreenCheck,
                         ::testing::Values(ScreenCase{{1024, 768}, false}, ScreenCase{{800, 600}, true},
                                           ScreenCase{{999, 768}, true}, ScreenCase{{1024, 739}, true},
                                           ScreenCase{{1000, 740}, false}));

TEST(SmallScreenWarning, TextHoldsTheNumbers) {
  EXPECT_EQ(SmallScreenWarning({800, 600}),
            std::optional<std::string>("You are using 800 x 600 screen resolution.\n It is not enough for this filter."));
  EXPECT_EQ(SmallScreenWarning({1280, 1024}), std::nullopt);
}

using ShellWindow = ShellTest;

// Each filter's caption carries its version, its client area its size, and
// the window is centred on the screen (Aqualume, Crestmark) or keeps the
// centre the template's client area had (Tessaform).
TEST_F(ShellWindow, CaptionSizeAndPlacementPerFilter) {
  struct Case {
    const ShellLayout* layout;
    const char* caption;
  };
  for (const Case& c : {Case{&kAqualumeLayout, "Aqualume 1.15"}, Case{&kCrestmarkLayout, "Crestmark 1.12"},
                        Case{&kTessaformLayout, "Tessaform 1.31"}}) {
    platform::headless::Reset();
    layout = c.layout;
    Run({[&] {
      const platform::Window w = Window();
      EXPECT_EQ(platform::GetText(w), c.caption);
      const platform::Rect client = platform::GetClientRect(w);
      EXPECT_EQ(client.Width(), c.layout->clientSize.width);
      EXPECT_EQ(client.Height(), c.layout->clientSize.height);
      const platform::Rect outer = platform::GetWindowRect(w);
      const platform::Point origin = platform::ClientToScreen(w, {0, 0});
      if (c.layout->placement == Placement::kCentreOnScreen) {
        EXPECT_NEAR(outer.left + outer.Width() / 2, 512, 1) << c.caption;
        EXPECT_NEAR(outer.top + outer.Height() / 2, 384, 1) << c.caption;
      } else {
        // The template (456 x 287 units, 684 x 466 pixels) opened centred on
        // the screen; its client centre stays put.
        const int frameWidth = outer.Width() - client.Width(), frameHeight = outer.Height() - client.Height();
        const int templateLeft = (1024 - (684 + frameWidth)) / 2, templateTop = (768 - (466 + frameHeight)) / 2;
        const platform::Point templateCentre{templateLeft + (origin.x - outer.left) + 342,
                                             templateTop + (origin.y - outer.top) + 233};
        EXPECT_NEAR(origin.x + client.Width() / 2, templateCentre.x, 1);
        EXPECT_NEAR(origin.y + client.Height() / 2, templateCentre.y, 1);
      }
    }});
  }
}

// The dialog lends its controls the editor's colours and knows the image's
// planes; the editor here has no colour picker.
TEST_F(ShellWindow, ColoursComeFromTheEditor) {
  foreColor[0] = 200;
  foreColor[1] = 100;
  foreColor[2] = 50;
  Run({[&] {
    const kit::ColourHost* colours = Dialog().Context().colours;
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->ForegroundColour(), platform::Rgb(200, 100, 50));
    EXPECT_EQ(colours->PlaneCount(), 3);
    EXPECT_FALSE(colours->HasColourPicker());
  }});
}

}  // namespace
}  // namespace corvane::shell::testing
