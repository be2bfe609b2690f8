// Selectors in a headless dialog: press and release cycles of check boxes and
// multi-state switches (values, looks and what they post), value encodings,
// how each kind draws (strips opaque, keyed and turned, counters, hidden),
// and whose hint the hint line shows.
#include "corvane/kit/selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/kit/bitmap_button.h"
#include "test_dialog.h"

namespace corvane::kit {
namespace {

using platform::Rect;
using platform::Surface;

constexpr uint32_t kCheckStrip = 128;  // four 13 x 13 cells
constexpr uint32_t kTenCells = 313;    // ten 13 x 13 cells, pixel (x, y) = (x, y, 70)
constexpr uint32_t kWideCells = 314;   // four 26 x 13 cells, pixel (x, y) = (x, y, 80)
constexpr uint32_t kKeyedPicture = 311;  // 12 x 9, top-left pixel white
constexpr int32_t kCommand = 2000;

class SelectorTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
};

// Whether `area` shows cell `cell` of the strip (cells `width` wide).
bool ShowsCell(const Surface& shown, const Rect& area, uint32_t stripId, int cell, int width) {
  SkinBitmap strip(TestModule(), stripId);
  for (int y = area.top; y < area.top + strip.Height(); ++y) {
    for (int x = area.left; x < area.left + width; ++x) {
      if (shown.GetPixel(x, y) != strip.Pixels()->GetPixel(cell * width + x - area.left, y - area.top)) return false;
    }
  }
  return true;
}

enum Kind { kLeftPress, kLeftRelease, kRightPress, kRightRelease, kMoveOut, kMoveIn };
struct Action {
  Kind kind;
  int32_t valueAfter;
};

// Runs the actions on a selector at (40, 40) and reports the value and the
// shown cell after each (as "value/cell"), and what it posted.
struct Cycle {
  std::vector<std::string> seen;
  std::vector<int32_t> posted;
};
Cycle RunCycle(uint32_t stripId, int32_t maximum, uint32_t style, const std::vector<Action>& actions) {
  platform::headless::Reset();
  Selector* selector = nullptr;
  TestDialog dialog([&](TestDialog& d) {
    selector = AddControl<Selector>(d.context, Rect{40, 40, 110, 53}, stripId, PackPlacement(30, 0), "Label", 0,
                                    maximum, "A selector", kCommand, style);
  });
  Cycle cycle;
  std::vector<std::function<void()>> steps;
  const int width = (style & kSelectorWideCells) != 0 ? 26 : 13;
  for (const Action& a : actions) {
    steps.push_back([&dialog, a] {
      switch (a.kind) {
        case kLeftPress: dialog.Press(45, 45); break;
        case kLeftRelease: dialog.Release(45, 45); break;
        case kRightPress: dialog.Press(45, 45, platform::kWmRButtonDown); break;
        case kRightRelease: dialog.Release(45, 45, platform::kWmRButtonUp); break;
        case kMoveOut: dialog.Move(150, 150); break;
        case kMoveIn: dialog.Move(45, 45); break;
      }
    });
    steps.push_back([&, width] {
      const int32_t value = selector->Value();
      const bool looks = ShowsCell(*dialog.Shown(), selector->Area(), stripId, value, width);
      cycle.seen.push_back(std::to_string(value) + (looks ? "" : " (not shown)"));
    });
  }
  dialog.Run(steps);
  cycle.posted = dialog.notifications;
  return cycle;
}

std::vector<std::string> Values(const std::vector<Action>& actions) {
  std::vector<std::string> values;
  for (const Action& a : actions) values.push_back(std::to_string(a.valueAfter));
  return values;
}

TEST_F(SelectorTest, CheckBoxPressAndReleaseCycles) {
  // A check box: four cells, minimum 0, maximum -3 (momentary): 0 and 2 are
  // unchecked and checked, 1 and 3 their pressed looks.
  struct Case {
    const char* what;
    std::vector<Action> actions;
    std::vector<int32_t> posted;
  };
  const std::vector<Case> cases = {
      {"left click checks", {{kLeftPress, 1}, {kLeftRelease, 2}}, {kCommand}},
      {"two clicks come back", {{kLeftPress, 1}, {kLeftRelease, 2}, {kLeftPress, 3}, {kLeftRelease, 0}},
       {kCommand, kCommand}},
      {"right click on unchecked ends checked", {{kRightPress, 3}, {kRightRelease, 2}}, {kCommand}},
      {"right click on checked ends unchecked",
       {{kLeftPress, 1}, {kLeftRelease, 2}, {kRightPress, 1}, {kRightRelease, 0}}, {kCommand, kCommand}},
      {"press, move out, release", {{kLeftPress, 1}, {kMoveOut, 0}, {kLeftRelease, 0}}, {}},
      {"press, move out and back, release", {{kLeftPress, 1}, {kMoveOut, 0}, {kMoveIn, 0}, {kLeftRelease, 0}}, {}},
      // A right press shows the checked-pressed look; leaving puts back the
      // value from before the press instead of stepping down to checked.
      {"right press, move out", {{kRightPress, 3}, {kMoveOut, 0}, {kRightRelease, 0}}, {}},
      {"right press on checked, move out",
       {{kLeftPress, 1}, {kLeftRelease, 2}, {kRightPress, 1}, {kMoveOut, 2}}, {kCommand}},
      {"a release without a press", {{kLeftRelease, 0}, {kRightRelease, 0}}, {}},
  };
  for (const Case& c : cases) {
    const Cycle cycle = RunCycle(kCheckStrip, -3, 0, c.actions);
    EXPECT_EQ(cycle.seen, Values(c.actions)) << c.what;
    EXPECT_EQ(cycle.posted, c.posted) << c.what;
  }
}

TEST_F(SelectorTest, MultiStateSwitchesStepThroughTheirStates) {
  // Five states from a strip of ten cells, momentary: 0, 2, 4, 6, 8 and round.
  std::vector<Action> fiveStates;
  for (int32_t state : {2, 4, 6, 8, 0}) {
    fiveStates.push_back({kLeftPress, state == 0 ? 9 : state - 1});
    fiveStates.push_back({kLeftRelease, state});
  }
  const Cycle momentary = RunCycle(kTenCells, -9, 0, fiveStates);
  EXPECT_EQ(momentary.seen, Values(fiveStates));
  EXPECT_EQ(momentary.posted, std::vector<int32_t>(5, kCommand));

  // Not momentary (four wide cells, maximum 3): every press steps and posts,
  // right presses step back and wrap; releases do nothing.
  const std::vector<Action> steps = {{kLeftPress, 1}, {kLeftRelease, 1}, {kLeftPress, 2}, {kRightPress, 1},
                                     {kRightPress, 0}, {kRightPress, 3},  {kLeftPress, 0}};
  const Cycle plain = RunCycle(kWideCells, 3, kSelectorWideCells, steps);
  EXPECT_EQ(plain.seen, Values(steps));
  EXPECT_EQ(plain.posted, std::vector<int32_t>(6, kCommand));
}

TEST_F(SelectorTest, QuickClicksEachStepTheSelector) {
  // The second press of a quick pair arrives as a double click.
  const std::vector<Action> actions = {{kLeftPress, 1}, {kLeftRelease, 2}, {kLeftPress, 3}, {kLeftRelease, 0}};
  platform::headless::Reset();
  Selector* box = nullptr;
  TestDialog dialog([&](TestDialog& d) {
    box = AddControl<Selector>(d.context, Rect{40, 40, 53, 53}, kCheckStrip, PackPlacement(18, 0), "", 0, -3, "",
                               kCommand, 0);
  });
  dialog.Run({[&] { platform::headless::Click(dialog.window, {45, 45}); },
              [&] { platform::headless::Click(dialog.window, {45, 45}); }});
  EXPECT_EQ(box->Value(), 0);
  EXPECT_EQ(dialog.notifications, std::vector<int32_t>(2, kCommand));
}

TEST_F(SelectorTest, ValuesAreStoredFromTheMinimumAndKeptInRange) {
  DialogContext context;
  context.instance = &TestModule();
  Selector gallery(context, {0, 0, 26, 26}, 310, PackPlacement(6, 16), "", 0, 19, "", 300, kSelectorGallery);
  gallery.SetValue(25);
  EXPECT_EQ(gallery.GetValue(), 19);
  gallery.SetValue(-3);
  EXPECT_EQ(gallery.GetValue(), 0);

  Selector offset(context, {0, 0, 13, 13}, kCheckStrip, 0, "", 2, 5, "", 1, 0);
  EXPECT_EQ(offset.Value(), 2);
  EXPECT_EQ(offset.GetValue(), 0);
  offset.SetValue(1);
  EXPECT_EQ(offset.Value(), 3);
  EXPECT_EQ(offset.GetValue(), 1);
  offset.SetValue(9);
  EXPECT_EQ(offset.Value(), 5);

  // A holder keeps any number as it is, and has nothing to draw or click.
  Selector holder(context, {0, 0, 0, 0}, 0, 0, "", 0, 0, "", 0, kSelectorHolder);
  holder.SetValue(0x12345678);
  EXPECT_EQ(holder.GetValue(), 0x12345678);
  EXPECT_FALSE(holder.HandleMouse(nullptr, platform::kWmLButtonDown, 0, platform::PackPoint(0, 0)));
  EXPECT_EQ(holder.GetValue(), 0x12345678);

  // A momentary selector's maximum is the negation of the one given.
  Selector check(context, {0, 0, 13, 13}, kCheckStrip, 0, "", 0, -3, "", 1, 0);
  EXPECT_TRUE(check.IsMomentary());
  EXPECT_EQ(check.Maximum(), 3);
  EXPECT_EQ(check.Area(), (Rect{0, 0, 13, 13}));
  EXPECT_EQ(gallery.Area(), (Rect{0, 0, 26, 26}));
  Selector wide(context, {0, 0, 0, 0}, kWideCells, 0, "", 0, 3, "", 1, kSelectorWideCells);
  EXPECT_EQ(wide.Area(), (Rect{0, 0, 26, 13}));
  Selector turned(context, {0, 0, 0, 0}, kWideCells, 0, "", 0, 3, "", 1, kSelectorWideCells | kSelectorSideways);
  EXPECT_EQ(turned.Area(), (Rect{0, 0, 13, 26}));
}

// Draws selectors on plain surfaces (no window): what each kind puts where.
class SelectorDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.instance = &TestModule();
    tile_ = std::make_unique<SkinBitmap>(TestModule(), kBackgroundTileId);
    context_.background = tile_.get();
    screen_ = Surface::Create(120, 80);
    offscreen_ = Surface::Create(120, 80);
    context_.offscreen = offscreen_.get();
    screen_->Fill(screen_->Bounds(), platform::Rgb(1, 2, 3));
  }
  platform::Colour Tile(int x, int y) const { return tile_->Pixels()->GetPixel(x % 57, y % 82); }

  DialogContext context_;
  std::unique_ptr<SkinBitmap> tile_;
  std::unique_ptr<Surface> screen_, offscreen_;
};

TEST_F(SelectorDrawing, StripCellsAreCopiedOpaqueKeyedOrTurned) {
  SkinBitmap ten(TestModule(), kTenCells), keyed(TestModule(), kKeyedPicture);
  Selector opaque(context_, {10, 10, 0, 0}, kKeyedPicture, 0, "", 0, 0, "", 1, 0);
  Selector overTile(context_, {40, 10, 0, 0}, kKeyedPicture, 0, "", 0, 0, "", 1, kSelectorKeyed);
  Selector turned(context_, {70, 10, 0, 0}, kTenCells, 0, "", 0, 9, "", 1, kSelectorSideways);
  turned.SetValue(3);
  opaque.Draw(*screen_);
  overTile.Draw(*screen_);
  turned.Draw(*screen_);
  // The white pixel: white when opaque, the tile when keyed.
  EXPECT_EQ(screen_->GetPixel(10, 10), platform::Rgb(255, 255, 255));
  EXPECT_EQ(screen_->GetPixel(40, 10), Tile(40, 10));
  for (int v = 0; v < 9; ++v) {
    for (int u = 0; u < 9; ++u) {
      if (u + v > 0) ASSERT_EQ(screen_->GetPixel(40 + u, 10 + v), keyed.Pixels()->GetPixel(u, v)) << u << "," << v;
      ASSERT_EQ(screen_->GetPixel(10 + u, 10 + v), keyed.Pixels()->GetPixel(u, v)) << u << "," << v;
    }
  }
  // Turned on its side: the cell's column a becomes row a.
  for (int a = 0; a < 13; ++a) {
    for (int b = 0; b < 13; ++b) ASSERT_EQ(screen_->GetPixel(70 + b, 10 + a), ten.Pixels()->GetPixel(39 + a, b));
  }
}

TEST_F(SelectorDrawing, AValuePastTheStripShowsNoCell) {
  Selector check(context_, {10, 10, 0, 0}, kCheckStrip, 0, "", 0, 7, "", 1, 0);
  check.SetValue(5);  // the strip has four cells
  check.Draw(*screen_);
  EXPECT_EQ(screen_->GetPixel(15, 15), platform::Rgb(1, 2, 3));
}

TEST_F(SelectorDrawing, CountersGalleriesAndHiddenSelectors) {
  // A counter (no picture) writes its value as two digits over its area.
  Selector counter(context_, {10, 10, 30, 24}, 0, PackPlacement(2, -1), "", 0, 99, "", 1, 0);
  counter.SetValue(7);
  counter.Draw(*screen_);
  auto expected = Surface::Create(120, 80);
  tile_->FillTiled(*expected, {10, 10, 30, 24});
  expected->WriteText(12, 11, "07", context_.normalFont, platform::Rgb(0, 0, 0));
  for (int y = 10; y < 24; ++y) {
    for (int x = 10; x < 30; ++x) ASSERT_EQ(screen_->GetPixel(x, y), expected->GetPixel(x, y)) << x << "," << y;
  }

  // A gallery shows its state's cell of the sheet and the state + 1 above it.
  SkinBitmap sheet(TestModule(), 310);
  Selector gallery(context_, {60, 30, 86, 56}, 310, PackPlacement(6, 16), "", 0, 19, "", 300, kSelectorGallery);
  gallery.SetValue(6);
  gallery.Draw(*screen_);
  for (int v = 0; v < 26; ++v) {
    for (int u = 0; u < 26; ++u) ASSERT_EQ(screen_->GetPixel(60 + u, 30 + v), sheet.Pixels()->GetPixel(52 + u, 26 + v));
  }
  expected->Fill(expected->Bounds(), 0);
  tile_->FillTiled(*expected, {66, 14, 80, 27});
  expected->WriteText(66, 14, "07", context_.normalFont, platform::Rgb(0, 0, 0));
  for (int y = 14; y < 27; ++y) {
    for (int x = 66; x < 80; ++x) ASSERT_EQ(screen_->GetPixel(x, y), expected->GetPixel(x, y)) << x << "," << y;
  }

  // Hidden: the whole hide area (cell and label) is the tile again.
  Selector check(context_, {10, 40, 100, 53}, kCheckStrip, PackPlacement(18, 0), "Label", 0, -3, "", 1, 0);
  check.Draw(*screen_);
  EXPECT_NE(screen_->GetPixel(15, 45), Tile(15, 45));
  check.SetShown(false);  // no window: the redraw goes nowhere
  check.Draw(*screen_);
  for (int y = 40; y < 53; ++y) {
    for (int x = 10; x < 100; ++x) ASSERT_EQ(screen_->GetPixel(x, y), Tile(x, y)) << x << "," << y;
  }
}

TEST_F(SelectorDrawing, ALabelLooksTheSameHoweverOftenItIsRedrawn) {
  Selector check(context_, {10, 10, 0, 0}, kCheckStrip, PackPlacement(18, 0), "Label", 0, -3, "", 1, 0);
  tile_->FillTiled(*screen_, screen_->Bounds());
  check.Draw(*screen_);
  auto once = Surface::Create(120, 80);
  once->CopyFrom(*screen_, {0, 0}, {0, 0}, {120, 80});
  for (int i = 0; i < 5; ++i) check.Draw(*screen_);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) ASSERT_EQ(screen_->GetPixel(x, y), once->GetPixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace corvane::kit

namespace corvane::kit {
namespace {

// One hint on the line at a time, whatever the creation order: moving from a
// later control onto an earlier one, the earlier shows its hint first and the
// later, leaving in the same dispatch, must not wipe it.
TEST_F(SelectorTest, TheHintLineShowsTheControlUnderTheMouseInEitherDirection) {
  Selector* check = nullptr;
  BitmapButton* button = nullptr;
  std::vector<std::string> owners;
  std::unique_ptr<Surface> shown;
  TestDialog dialog([&](TestDialog& d) {
    check = AddControl<Selector>(d.context, Rect{40, 40, 53, 53}, kCheckStrip, 0, "", 0, -3, "The check box", 1, 0);
    button = AddControl<BitmapButton>(d.context, Rect{60, 40, 0, 0}, kKeyedPicture, kKeyedPicture, 2, "The button");
  });
  auto owner = [&] { owners.push_back(dialog.context.hintOwner != nullptr ? dialog.context.hintOwner->Hint() : ""); };
  dialog.Run({[&] { dialog.Move(65, 45); }, owner, [&] { dialog.Move(45, 45); }, owner,
              [&] { shown = dialog.Shown(); }, [&] { dialog.Move(65, 45); }, owner, [&] { dialog.Move(150, 150); }, owner});
  EXPECT_EQ(owners, (std::vector<std::string>{"The button", "The check box", "The button", ""}));
  // The line shows the check box's hint as written on the tile.
  auto expected = Surface::Create(shown->Width(), shown->Height());
  const Rect line = TestDialog::kHintLine;
  SkinBitmap(TestModule(), kBackgroundTileId).FillTiled(*expected, line);
  expected->WriteText(line.left, line.top, "The check box", dialog.context.normalFont, platform::Rgb(0, 0, 0));
  for (int y = line.top; y < line.bottom; ++y) {
    for (int x = line.left; x < line.right; ++x) ASSERT_EQ(shown->GetPixel(x, y), expected->GetPixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace corvane::kit
