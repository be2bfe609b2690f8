// Picture buttons in a headless dialog: what scripted presses, moves and
// releases post and how the button looks after each, the edge pixels that
// do not count, captions, and the button without pictures (a hover area).
#include "corvane/kit/bitmap_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_dialog.h"

namespace corvane::kit {
namespace {

using platform::Rect;
using platform::Surface;

// The same id is passed for both looks, so the held look is this picture moved by one pixel and
// the area grows by that offset: 37 + 1 = 38 each way, giving (40, 40)-(78, 78) for a button at
// (40, 40).
constexpr uint32_t kApplyPicture = 202;  // 37 x 37, the same for both looks
// The up and down pictures differ, so there is no press offset and the area is the picture's own
// size: at (120, 40) that is (120, 40)-(132, 49).
constexpr uint32_t kUpPicture = 311;     // 12 x 9
constexpr uint32_t kDownPicture = 312;

// How `area` must look: the tile, and the picture keyed over it at the origin
// moved by `shift` (none: the tile only).
bool LooksLike(const Surface& shown, const Rect& area, uint32_t pictureId, int shift) {
  // The expected picture is built on a fresh surface of the shown one's size, so coordinates match
  // one to one; only pixels inside `area` are compared and everything else on the surface is
  // ignored.
  auto expected = Surface::Create(shown.Width(), shown.Height());
  SkinBitmap tile(TestModule(), kBackgroundTileId);
  tile.FillTiled(*expected, area);
  // A picture id of 0 leaves just the tile, which is how hidden and pictureless buttons are
  // checked; `shift` moves the picture right and down by the same amount.
  if (pictureId != 0) SkinBitmap(TestModule(), pictureId).DrawKeyed(*expected, area.left, area.top, shift, shift);
  // Right and bottom are exclusive: for (40, 40)-(78, 78) rows and columns 40 through 77 are
  // compared.
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (shown.GetPixel(x, y) != expected->GetPixel(x, y)) return false;
    }
  }
  return true;
}

class BitmapButtonTest : public ::testing::Test {
 protected:
  // Each test starts from the headless platform's initial state, so dialogs and scripts from an
  // earlier test do not carry over.
  void SetUp() override { platform::headless::Reset(); }
};

TEST_F(BitmapButtonTest, ActsOnAReleaseOverItAfterAPressOnItAndNeverOnItsEdge) {
  // The apply picture at (40, 40): area (40, 40)-(78, 78) with the press offset;
  // strictly inside is 41..77 both ways.
  enum Kind { kPress, kRelease, kMove };
  struct Action {
    Kind kind;
    int x, y;
  };
  struct Case {
    const char* what;
    std::vector<Action> actions;
    std::vector<int32_t> posted;
  };
  // `posted` lists the commands the dialog must receive, 7 being the one given to the button
  // below; 40 and 78 lie on the area's border and post nothing, while 41 and 77 are the first
  // pixels inside.
  const std::vector<Case> cases = {
      {"click", {{kPress, 50, 50}, {kRelease, 50, 50}}, {7}},
      {"press, move out, release", {{kPress, 50, 50}, {kMove, 100, 100}, {kRelease, 100, 100}}, {}},
      {"press, move out and back, release", {{kPress, 50, 50}, {kMove, 100, 100}, {kMove, 50, 50}, {kRelease, 50, 50}}, {}},
      {"release away without a move between", {{kPress, 50, 50}, {kRelease, 100, 100}}, {}},
      {"press elsewhere, release on it", {{kPress, 100, 100}, {kMove, 50, 50}, {kRelease, 50, 50}}, {}},
      {"left edge", {{kPress, 40, 50}, {kRelease, 40, 50}}, {}},
      {"top edge", {{kPress, 50, 40}, {kRelease, 50, 40}}, {}},
      {"right edge", {{kPress, 78, 50}, {kRelease, 78, 50}}, {}},
      {"bottom edge", {{kPress, 50, 78}, {kRelease, 50, 78}}, {}},
      {"first pixels inside", {{kPress, 41, 41}, {kRelease, 77, 77}}, {7}},
      // The second press of a quick pair comes as a double click: two clicks, two commands.
      {"double click", {{kPress, 50, 50}, {kRelease, 50, 50}, {kPress, 50, 50}, {kRelease, 50, 50}}, {7, 7}},
  };
  for (const Case& c : cases) {
    // Reset again per case, since the fixture's SetUp runs only once for the whole table.
    platform::headless::Reset();
    BitmapButton* button = nullptr;
    TestDialog dialog([&](TestDialog& d) {
      // A zero-sized rect gives only the top-left corner; the button takes its size from the
      // picture plus the press offset.
      button = AddControl<BitmapButton>(d.context, Rect{40, 40, 0, 0}, kApplyPicture, kApplyPicture, 7, "Apply");
    });
    std::vector<std::function<void()>> steps;
    for (const Action& a : c.actions) {
      // Each action is copied into its step, so the step stays valid after the loop moves on;
      // `dialog` is captured by reference and outlives Run.
      steps.push_back([&dialog, a] {
        if (a.kind == kPress) dialog.Press(a.x, a.y);
        if (a.kind == kRelease) dialog.Release(a.x, a.y);
        if (a.kind == kMove) dialog.Move(a.x, a.y);
      });
    }
    bool releasedLook = false;
    // Appended after the actions so the look is taken once the last release or move has been
    // handled, while the dialog is still up.
    steps.push_back([&] { releasedLook = LooksLike(*dialog.Shown(), button->Area(), kApplyPicture, 0); });
    dialog.Run(steps);
    EXPECT_EQ(dialog.notifications, c.posted) << c.what;
    EXPECT_TRUE(releasedLook) << c.what << ": drawn released at the end";
  }
}

TEST_F(BitmapButtonTest, PressedLookIsThePressedPictureOrTheSamePictureMovedByOne) {
  BitmapButton *same = nullptr, *pair = nullptr;
  TestDialog dialog([&](TestDialog& d) {
    same = AddControl<BitmapButton>(d.context, Rect{40, 40, 0, 0}, kApplyPicture, kApplyPicture, 7, "Apply");
    pair = AddControl<BitmapButton>(d.context, Rect{120, 40, 0, 0}, kUpPicture, kDownPicture, 9, "Pair");
  });
  std::vector<std::string> seen;
  // Each check appends its label, with " WRONG" added on a mismatch, so the single comparison at
  // the end names every look that failed.
  auto look = [&](const char* what, BitmapButton* b, uint32_t picture, int shift) {
    seen.push_back(std::string(what) + (LooksLike(*dialog.Shown(), b->Area(), picture, shift) ? "" : " WRONG"));
  };
  // (50, 50) falls inside `same` at (40, 40)-(78, 78) and (125, 45) inside `pair` at (120,
  // 40)-(132, 49), so each press reaches only one button.
  dialog.Run({
      [&] { look("same idle", same, kApplyPicture, 0); },
      [&] { dialog.Press(50, 50); },
      [&] { look("same held", same, kApplyPicture, 1); },
      [&] { dialog.Release(50, 50); },
      [&] { look("same released", same, kApplyPicture, 0); },
      [&] { dialog.Press(125, 45); },
      [&] { look("pair held", pair, kDownPicture, 0); },
      [&] { dialog.Release(125, 45); },
      [&] { look("pair released", pair, kUpPicture, 0); },
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"same idle", "same held", "same released", "pair held", "pair released"}));
  // One command per click: 7 from `same`, then 9 from `pair`.
  EXPECT_EQ(dialog.notifications, (std::vector<int32_t>{7, 9}));
  // Two pictures: no press offset, the area is the picture's size.
  EXPECT_EQ(pair->PressOffset(), 0);
  EXPECT_EQ(pair->Area(), (Rect{120, 40, 132, 49}));
  EXPECT_EQ(same->Area(), (Rect{40, 40, 78, 78}));
}

TEST_F(BitmapButtonTest, AButtonWithoutPicturesIsOnlyAHoverAreaWithAHint) {
  // The performance meter's cover: 30 x 15 and command 0.
  BitmapButton* cover = nullptr;
  std::unique_ptr<Surface> before;
  bool hintShown = false;
  TestDialog dialog([&](TestDialog& d) {
    // Picture ids of 0 give a button without pictures; its given rect (24, 150)-(54, 165) comes
    // back one pixel wider and taller, as checked below.
    cover = AddControl<BitmapButton>(d.context, Rect{24, 150, 54, 165}, 0, 0, 0, "Performance Meter");
  });
  dialog.Run({
      [&] { before = dialog.Shown(); },
      [&] { dialog.Move(30, 155); },
      [&] { hintShown = dialog.context.hintOwner == cover; },
      [&] { dialog.Press(30, 155); },
      [&] { dialog.Release(30, 155); },
      [&] { cover->Redraw(); },
  });
  EXPECT_EQ(cover->Area(), (Rect{24, 150, 55, 166}));
  EXPECT_TRUE(hintShown);
  EXPECT_TRUE(dialog.notifications.empty());
  // It never drew anything: its area shows the tile as before.
  const std::unique_ptr<Surface> after = dialog.Shown();
  EXPECT_TRUE(LooksLike(*after, cover->Area(), 0, 0));
  EXPECT_TRUE(LooksLike(*before, cover->Area(), 0, 0));
}

TEST_F(BitmapButtonTest, TheCaptionIsWrittenBesideThePictureAndGoesWhenTheButtonHides) {
  BitmapButton* button = nullptr;
  std::unique_ptr<Surface> shown, hidden;
  TestDialog dialog([&](TestDialog& d) {
    // The caption rect is relative to the button and its last two values act as width and height:
    // (16, 0, 60, 13) at (40, 120) becomes (56, 120)-(116, 133).
    button = AddControl<BitmapButton>(d.context, Rect{40, 120, 0, 0}, kUpPicture, kUpPicture, 3, "Run",
                                      "Caption", Rect{16, 0, 60, 13});
  });
  dialog.Run({
      [&] { shown = dialog.Shown(); },
      [&] { button->SetShown(false); },
      [&] { hidden = dialog.Shown(); },
  });
  EXPECT_EQ(button->CaptionRect(), (Rect{56, 120, 116, 133}));
  SkinBitmap tile(TestModule(), kBackgroundTileId);
  int inked = 0;
  for (int y = 120; y < 133; ++y) {
    for (int x = 56; x < 116; ++x) {
      // While shown, pixels differing from the background tile are counted as caption ink; once
      // hidden, every pixel of the caption rect must match the tile again.
      inked += shown->GetPixel(x, y) != tile.Pixels()->GetPixel(x % 57, y % 82);
      ASSERT_EQ(hidden->GetPixel(x, y), tile.Pixels()->GetPixel(x % 57, y % 82)) << x << "," << y;
    }
  }
  // More than 20 inked pixels shows text was really written, not just a stray pixel.
  EXPECT_GT(inked, 20);
  // Hiding also clears the picture itself, leaving its area as plain tile.
  EXPECT_TRUE(LooksLike(*hidden, button->Area(), 0, 0));
}

}  // namespace
}  // namespace corvane::kit
