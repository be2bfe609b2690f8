// The colour selector: its value and modes against the editor's colours and
// planes, the popup's choices in a headless dialog (incl. the editor's picker
// asked only once the popup has gone, cancelled, or missing), where the popup
// opens, and what the swatch and the popup draw.
#include "corvane/kit/colour_selector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvane/kit/colour_host.h"
#include "corvane/kit/line_primitives.h"
#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/ui_headless.h"
#include "kit_test_support.h"
#include "test_dialog.h"

namespace corvane::kit {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::Surface;

// The command the selector posts; each popup case expects exactly one of it, whatever was chosen.
constexpr int32_t kCommand = 2016;
// ShownColour carries this flag for opaque colours; a transparent selection is reported without
// it, as the transparent cases show.
constexpr uint32_t kOpaque = ColourSelector::kOpaque;
// Four distinct colours so each mode's result can be told apart: kFore and kBack come from the
// host, kMine is the selector's own colour, kPicked the picker's answer.
constexpr Colour kFore = Rgb(10, 20, 30);
constexpr Colour kBack = Rgb(200, 210, 220);
constexpr Colour kMine = Rgb(90, 140, 40);
constexpr Colour kPicked = Rgb(250, 5, 100);

// Stands in for the editor: its public fields set what each query returns, and PickColour records
// how it was called.
class FakeColourHost : public ColourHost {
 public:
  int PlaneCount() const override { return planes; }
  Colour ForegroundColour() const override { return fore; }
  Colour BackgroundColour() const override { return back; }
  bool HasColourPicker() const override { return hasPicker; }
  // Counts calls and records the colour it was offered and how many headless dialogs were open, so
  // tests can check that the popup had closed first; an empty `answer` acts as a cancelled picker
  // and leaves `colour` as it was.
  bool PickColour(Colour& colour) override {
    ++pickerCalls;
    askedWith = colour;
    windowsOpenWhenAsked = platform::headless::OpenDialogs().size();
    if (!answer) return false;
    colour = *answer;
    return true;
  }

  // With 4 planes the transparent mode is kept; with 3 a stored transparent mode falls back to the
  // own colour, as the tables below show.
  int planes = 3;
  Colour fore = kFore;
  Colour back = kBack;
  bool hasPicker = true;
  std::optional<Colour> answer;
  int pickerCalls = 0;
  Colour askedWith = 0;
  size_t windowsOpenWhenAsked = 0;
};

class ColourSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
  // Shared by every case within a test; tests that need fresh counters make their own host.
  FakeColourHost host_;
};

TEST_F(ColourSelectorTest, StartsWithTheOwnPaperColour) {
  DialogContext context;
  ColourSelector* selector = AddControl<ColourSelector>(context, Rect{10, 10, 20, 20}, kCommand, "Colour");
  EXPECT_EQ(selector->CurrentMode(), ColourSelector::kOwnColour);
  // Without SetValue the own-colour mode and its starting colour Rgb(227, 217, 203) are used;
  // GetValue packs the mode into the top byte and the colour into the low 24 bits, here 2 << 24
  // over that colour.
  EXPECT_EQ(selector->ShownColour(), kOpaque | Rgb(227, 217, 203));
  EXPECT_EQ(selector->GetValue(), int32_t(2u << 24 | Rgb(227, 217, 203)));
}

TEST_F(ColourSelectorTest, StoredModesShowTheEditorsColoursAsTheyAreNow) {
  struct Case {
    int planes;
    bool withHost;
    uint32_t stored;
    int mode;
    uint32_t shown;
  };
  // `stored` packs the mode into the top byte over kMine; for example {3, true, 3 << 24 | kMine}
  // has transparent with only 3 planes, so it becomes mode 2 showing kMine opaque.
  const Case cases[] = {
      {3, true, 0u << 24 | kMine, 0, kOpaque | kFore},
      {3, true, 1u << 24 | kMine, 1, kOpaque | kBack},
      {3, true, 2u << 24 | kMine, 2, kOpaque | kMine},
      {4, true, 3u << 24 | kMine, 3, kMine},  // transparent, the colour kept behind it
      {3, true, 3u << 24 | kMine, 2, kOpaque | kMine},  // no transparency: the own colour
      {4, false, 0u << 24 | kMine, 0, kOpaque | Rgb(0, 0, 0)},
      {4, false, 1u << 24 | kMine, 1, kOpaque | Rgb(255, 255, 255)},
      {4, false, 3u << 24 | kMine, 2, kOpaque | kMine},
  };
  for (const Case& c : cases) {
    DialogContext context;
    host_.planes = c.planes;
    // A null host is the no-editor case: foreground reads as black, background as white, and
    // transparent falls back to the own colour.
    context.colours = c.withHost ? &host_ : nullptr;
    ColourSelector* selector = AddControl<ColourSelector>(context, Rect{10, 10, 20, 20}, kCommand, "Colour");
    selector->SetValue(int32_t(c.stored));
    EXPECT_EQ(selector->CurrentMode(), c.mode) << std::hex << c.stored;
    EXPECT_EQ(selector->ShownColour(), c.shown) << std::hex << c.stored;
    // GetValue is rebuilt from the expected mode and the shown colour's low 24 bits, so a
    // transparent value loaded without alpha saves back as mode 2.
    EXPECT_EQ(selector->GetValue(), int32_t(uint32_t(c.mode) << 24 | (c.shown & 0xFFFFFF))) << std::hex << c.stored;
  }
}

TEST_F(ColourSelectorTest, ForegroundModeFollowsTheEditorsColourWhenLoaded) {
  DialogContext context;
  context.colours = &host_;
  ColourSelector* selector = AddControl<ColourSelector>(context, Rect{10, 10, 20, 20}, kCommand, "Colour");
  // Mode 0 keeps the mode, not the colour: loading the saved value again after the host's
  // foreground changed must show the new foreground.
  selector->SetValue(0);
  const int32_t saved = selector->GetValue();
  host_.fore = Rgb(1, 2, 3);
  selector->SetValue(saved);
  EXPECT_EQ(selector->ShownColour(), kOpaque | Rgb(1, 2, 3));
  // An unknown mode changes nothing.
  EXPECT_FALSE(selector->ApplyMode(4));
  // Still the foreground mode set by the SetValue calls above.
  EXPECT_EQ(selector->CurrentMode(), ColourSelector::kForeground);
  EXPECT_EQ(selector->ShownColour(), kOpaque | Rgb(1, 2, 3));
}

// A selector at (300, 150) in a scripted dialog, clicked open; `inPopup` acts
// on the open popup. The selector starts in the background mode with kMine
// as its own colour.
struct PopupRun {
  // What OpenPopup reads back once the dialog has ended; `dialogsWithPopup` is how many headless
  // dialogs were open during the step, 2 meaning the dialog and its popup.
  std::vector<int32_t> notifications;
  int mode = -1;
  uint32_t shown = 0;
  uint32_t own = 0;
  size_t dialogsWithPopup = 0;
};

// Builds the selector in background mode over kMine, scripts a click inside the swatch, and in the
// single run step hands the dialog and the newest open window to `inPopup`; mode and colours are
// read only after Run returns.
PopupRun OpenPopup(FakeColourHost& host, const std::function<void(platform::Window dialog, platform::Window popup)>& inPopup,
                   Rect swatch = {300, 150, 310, 160}) {
  PopupRun run;
  ColourSelector* selector = nullptr;
  TestDialog dialog([&](TestDialog& d) {
    d.context.colours = &host;
    selector = AddControl<ColourSelector>(d.context, swatch, kCommand, "Colour");
    selector->SetValue(int32_t(1u << 24 | kMine));
  });
  // The click lands at (left + 5, top + 5), (305, 155) for the default swatch, and must have
  // opened the popup before the step runs.
  platform::headless::SetScript("click " + std::to_string(swatch.left + 5) + " " + std::to_string(swatch.top + 5));
  dialog.Run({[&] {
    const std::vector<platform::Window> open = platform::headless::OpenDialogs();
    run.dialogsWithPopup = open.size();
    // `inPopup` is skipped unless exactly two dialogs are open, so a popup that failed to open
    // shows as a wrong count rather than acting on the wrong window.
    if (open.size() == 2) inPopup(dialog.window, open.back());
  }});
  run.notifications = dialog.notifications;
  run.mode = selector->CurrentMode();
  run.shown = selector->ShownColour();
  run.own = selector->OwnColour();
  return run;
}

// Presses and releases at x 30 in the popup; the cases use rows 15, 37, 59 and 81, 22 pixels
// apart, for foreground, background, picker and transparent, and 95 below all of them.
std::function<void(platform::Window, platform::Window)> ReleaseOnRow(int y) {
  return [y](platform::Window, platform::Window popup) {
    platform::headless::MouseDown(popup, {30, y});
    platform::headless::MouseUp(popup, {30, y});
  };
}

TEST_F(ColourSelectorTest, ThePopupsChoicesAndEveryWayOfClosingIt) {
  struct Case {
    const char* name;
    int planes;
    bool hasPicker;
    std::optional<Colour> answer;
    std::function<void(platform::Window, platform::Window)> act;
    int mode;
    uint32_t shown;
    uint32_t own;
    int pickerCalls;
  };
  // The selector starts in background mode, so any close that changes nothing leaves it showing
  // kBack.
  const uint32_t unchangedShown = kOpaque | kBack;
  // A picker answer sets both the shown and the own colour to kPicked; choosing transparent keeps
  // the colour that was showing, kBack, without kOpaque, while the own colour stays kMine.
  const Case cases[] = {
      {"foreground", 3, true, kPicked, ReleaseOnRow(15), 0, kOpaque | kFore, kOpaque | kMine, 0},
      {"background", 3, true, kPicked, ReleaseOnRow(37), 1, kOpaque | kBack, kOpaque | kMine, 0},
      {"picker", 3, true, kPicked, ReleaseOnRow(59), 2, kOpaque | kPicked, kOpaque | kPicked, 1},
      {"picker cancelled", 3, true, std::nullopt, ReleaseOnRow(59), 1, unchangedShown, kOpaque | kMine, 1},
      {"no picker", 3, false, kPicked, ReleaseOnRow(59), 1, unchangedShown, kOpaque | kMine, 0},
      {"transparent", 4, true, kPicked, ReleaseOnRow(81), 3, kBack, kOpaque | kMine, 0},
      {"transparent without alpha", 3, true, kPicked, ReleaseOnRow(81), 1, unchangedShown, kOpaque | kMine, 0},
      {"below the rows", 4, true, kPicked, ReleaseOnRow(95), 1, unchangedShown, kOpaque | kMine, 0},
      {"right press", 4, true, kPicked,
       [](platform::Window, platform::Window popup) {
         platform::headless::MouseDown(popup, {30, 15}, platform::kWmRButtonDown);
         platform::headless::MouseUp(popup, {30, 15}, platform::kWmRButtonUp);
       },
       1, unchangedShown, kOpaque | kMine, 0},
      {"escape", 4, true, kPicked, [](platform::Window, platform::Window) { platform::headless::Key(platform::kVkEscape); },
       1, unchangedShown, kOpaque | kMine, 0},
      {"press on the dialog beside", 4, true, kPicked,
       [](platform::Window dialog, platform::Window) {
         platform::headless::MouseDown(dialog, {20, 20});
         platform::headless::MouseUp(dialog, {20, 20});
       },
       1, unchangedShown, kOpaque | kMine, 0},
  };
  for (const Case& c : cases) {
    platform::headless::Reset();
    // A fresh host per case so `pickerCalls` and the recorded values start from zero.
    FakeColourHost host;
    host.planes = c.planes;
    host.hasPicker = c.hasPicker;
    host.answer = c.answer;
    const PopupRun run = OpenPopup(host, c.act);
    EXPECT_EQ(run.dialogsWithPopup, 2u) << c.name;
    // The command is posted whether or not anything was picked.
    EXPECT_EQ(run.notifications, std::vector<int32_t>{kCommand}) << c.name;
    EXPECT_EQ(run.mode, c.mode) << c.name;
    EXPECT_EQ(run.shown, c.shown) << c.name;
    EXPECT_EQ(run.own, c.own) << c.name;
    EXPECT_EQ(host.pickerCalls, c.pickerCalls) << c.name;
    // When the picker ran it must have been offered the own colour kMine, not the shown kBack,
    // with only the dialog left open.
    if (host.pickerCalls > 0) {
      EXPECT_EQ(host.askedWith & 0xFFFFFF, kMine) << c.name;
      EXPECT_EQ(host.windowsOpenWhenAsked, 1u) << c.name << ": the popup must have gone";
    }
  }
}

TEST_F(ColourSelectorTest, ThePopupOpensBelowTheSwatchNearTheDialogsTop) {
  struct Case {
    int top;
    bool below;
  };
  // The swatch's top in dialog coordinates decides the side: 103 still opens below, 104 and more
  // open above.
  const Case cases[] = {{12, true}, {103, true}, {104, false}, {200, false}};
  for (const Case& c : cases) {
    platform::headless::Reset();
    const Rect swatch{150, c.top, 160, c.top + 10};
    Rect popupRect, swatchOnScreen;
    OpenPopup(
        host_,
        [&](platform::Window dialog, platform::Window popup) {
          // The popup's rect is in screen coordinates, so the swatch corner is converted from the
          // dialog's client coordinates before comparing.
          popupRect = platform::GetWindowRect(popup);
          const Point corner = platform::ClientToScreen(dialog, {swatch.left, swatch.top});
          swatchOnScreen = {corner.x, corner.y, corner.x + 10, corner.y + 10};
          // Escape closes the popup so the dialog can end.
          platform::headless::Key(platform::kVkEscape);
        },
        swatch);
    // 104 x 104, ending one pixel left of the swatch; above it ending one
    // pixel above, or below it starting at its bottom.
    const int top = c.below ? swatchOnScreen.bottom : swatchOnScreen.top - 1 - 104;
    EXPECT_EQ(popupRect, (Rect{swatchOnScreen.left - 1 - 104, top, swatchOnScreen.left - 1, top + 104})) << c.top;
  }
}

// What the swatch and the popup draw: the colour inside a sunken frame, a
// checkerboard for transparent on an image with alpha, "NA" without.
class ColourPictureTest : public ColourSelectorTest {
 protected:
  // Expected picture for text on the paper: the tile over the whole surface with `text` in black
  // in a default context's normal font; an empty text gives the tile alone.
  static std::unique_ptr<Surface> TileWithText(int width, int height, int x, int y, const char* text) {
    auto expected = Surface::Create(width, height);
    SkinBitmap tile(TestModule(), kBackgroundTileId);
    tile.FillTiled(*expected, expected->Bounds());
    expected->WriteText(x, y, text, DialogContext().normalFont, Rgb(0, 0, 0));
    return expected;
  }
};

TEST_F(ColourPictureTest, TheSwatchInItsFrameOpaqueTransparentAndHidden) {
  struct Case {
    const char* name;
    uint32_t stored;
    bool hide;
  };
  const Case cases[] = {{"opaque", 2u << 24 | kMine, false}, {"transparent", 3u << 24 | kMine, false},
                        {"hidden", 2u << 24 | kMine, true}};
  const Rect swatch{100, 120, 116, 136};
  for (const Case& c : cases) {
    platform::headless::Reset();
    host_.planes = 4;
    std::unique_ptr<Surface> shot;
    TestDialog dialog([&](TestDialog& d) {
      d.context.colours = &host_;
      AddControl<ColourSelector>(d.context, swatch, kCommand, "Colour")->SetValue(int32_t(c.stored));
    });
    dialog.Run({[&] {
      if (c.hide) dialog.context.ControlAt(0)->SetShown(false);
      shot = dialog.Shown();
    }});
    ASSERT_NE(shot, nullptr);
    if (c.hide) {
      auto tile = TileWithText(shot->Width(), shot->Height(), 0, 0, "");
      // Two pixels past the swatch each way, so the frame must be gone too.
      for (int y = swatch.top - 2; y < swatch.bottom + 2; ++y) {
        for (int x = swatch.left - 2; x < swatch.right + 2; ++x) {
          ASSERT_EQ(shot->GetPixel(x, y), tile->GetPixel(x, y)) << x << "," << y;
        }
      }
      continue;
    }
    const Colour black = Rgb(0, 0, 0), white = Rgb(255, 255, 255), grey = Rgb(192, 192, 192);
    // Sunken: dark outside at the left and top, light inside; the other way
    // round at the right and bottom.
    EXPECT_EQ(shot->GetPixel(98, 128), black) << c.name;
    EXPECT_EQ(shot->GetPixel(99, 128), kGrooveLight) << c.name;
    EXPECT_EQ(shot->GetPixel(108, 118), black) << c.name;
    EXPECT_EQ(shot->GetPixel(108, 119), kGrooveLight) << c.name;
    EXPECT_EQ(shot->GetPixel(116, 128), kGrooveLight) << c.name;
    EXPECT_EQ(shot->GetPixel(117, 128), black) << c.name;
    EXPECT_EQ(shot->GetPixel(108, 136), kGrooveLight) << c.name;
    EXPECT_EQ(shot->GetPixel(108, 137), black) << c.name;
    // Mode 2 fills the swatch to its corners with kMine; otherwise a checkerboard of 4-pixel
    // squares starting grey at (100, 120): (104, 120) is white, (104, 124) grey, and (115, 131) is
    // 3 squares across and 2 down, an odd sum, so white.
    if (c.stored >> 24 == 2) {
      EXPECT_EQ(shot->GetPixel(100, 120), kMine);
      EXPECT_EQ(shot->GetPixel(115, 135), kMine);
    } else {
      EXPECT_EQ(shot->GetPixel(100, 120), grey);
      EXPECT_EQ(shot->GetPixel(104, 120), white);
      EXPECT_EQ(shot->GetPixel(104, 124), grey);
      EXPECT_EQ(shot->GetPixel(115, 131), white);
    }
  }
}

TEST_F(ColourPictureTest, ThePopupShowsEachChoiceBesideItsLabel) {
  // The popup drawn both with and without alpha, which changes only the transparent row.
  for (int planes : {3, 4}) {
    platform::headless::Reset();
    FakeColourHost host;
    host.planes = planes;
    std::unique_ptr<Surface> popupShot;
    OpenPopup(host, [&](platform::Window, platform::Window popup) {
      popupShot = platform::headless::Capture(popup);
      platform::headless::Key(platform::kVkEscape);
    });
    ASSERT_NE(popupShot, nullptr);
    // Each row's swatch shows its colour: kFore in the first, kBack in the second, and the picker
    // row shows the own colour kMine.
    EXPECT_EQ(popupShot->GetPixel(80, 15), kFore);
    EXPECT_EQ(popupShot->GetPixel(90, 45), kBack);
    EXPECT_EQ(popupShot->GetPixel(76, 53), kMine);
    // Labels at x 5, rows 22 pixels apart.
    auto expected = TileWithText(popupShot->Width(), popupShot->Height(), 5, 30, "Background");
    for (int y = 30; y < 43; ++y) {
      for (int x = 5; x < 60; ++x) ASSERT_EQ(popupShot->GetPixel(x, y), expected->GetPixel(x, y)) << x << "," << y;
    }
    // The transparent row: a checkerboard, or "NA" on the paper without alpha.
    if (planes == 4) {
      // Same 4-pixel checkerboard as the swatch: grey at x 75, white four pixels on.
      EXPECT_EQ(popupShot->GetPixel(75, 74), Rgb(192, 192, 192));
      EXPECT_EQ(popupShot->GetPixel(79, 74), Rgb(255, 255, 255));
    } else {
      // Without alpha the transparent row holds "NA" at (75, 74) on the tile, checked over a 16 x
      // 16 square.
      auto na = TileWithText(popupShot->Width(), popupShot->Height(), 75, 74, "NA");
      for (int y = 74; y < 90; ++y) {
        for (int x = 75; x < 91; ++x) ASSERT_EQ(popupShot->GetPixel(x, y), na->GetPixel(x, y)) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace corvane::kit
