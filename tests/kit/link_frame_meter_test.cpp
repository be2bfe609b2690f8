// Links, group frames and the progress meter: where a link takes clicks and
// how it looks once visited, the frame's caption gap and its hover form, and
// the cells the meter draws as a pass steps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/kit/group_frame.h"
#include "corvane/kit/line_primitives.h"
#include "corvane/kit/link.h"
#include "corvane/kit/progress_meter.h"
#include "test_dialog.h"

namespace corvane::kit {
namespace {

using platform::Colour;
using platform::Rect;
using platform::Surface;

// Each test starts from a reset headless platform; the link test, which builds one dialog per
// case, also resets it before every case.
class KitControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
};

// Counts matching pixels in a half-open area: left and top are included, right and bottom are not,
// so {0, 0, 2, 3} checks six pixels.
int CountColour(const Surface& surface, const Rect& area, Colour colour) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += surface.GetPixel(x, y) == colour;
  }
  return count;
}

TEST_F(KitControlsTest, ALinkTakesPressesUpToItsEdgePixelsAndShowsVisitedAtTheNextRedraw) {
  struct Case {
    const char* what;
    int dx, dy;  // from the text's bottom-right corner
    bool taken;
  };
  // The offsets are taken from extent.right and extent.bottom, so a press exactly on those
  // coordinates must still reach the link, while one pixel beyond either is refused.
  const Case cases[] = {
      {"bottom-right corner", 0, 0, true}, {"right edge", 0, -3, true}, {"bottom edge", -5, 0, true},
      {"one right of it", 1, 0, false},    {"one below it", 0, 1, false},
  };
  for (const Case& c : cases) {
    platform::headless::Reset();
    Link* link = nullptr;
    Rect extent;
    std::unique_ptr<Surface> before, after;
    TestDialog dialog([&](TestDialog& d) { link = AddControl<Link>(d.context, platform::Point{30, 30}, "Home page", 1029, "Visit"); });
    // The steps run in order: measure and snapshot the unvisited look and press; redraw; snapshot
    // again. The visited colours are expected only in the second snapshot, after the explicit
    // Redraw.
    dialog.Run({
        [&] {
          extent = link->Extent();
          before = dialog.Shown();
          dialog.Press(extent.right + c.dx, extent.bottom + c.dy);
        },
        [&] { link->Redraw(); },
        [&] { after = dialog.Shown(); },
    });
    // A taken press posts the link's command exactly once; a refused one posts nothing and leaves
    // it unvisited.
    EXPECT_EQ(dialog.notifications, c.taken ? std::vector<int32_t>{1029} : std::vector<int32_t>{}) << c.what;
    EXPECT_EQ(link->Visited(), c.taken) << c.what;
    // Drawn blue at first; purple after the click and a redraw, with no blue left.
    EXPECT_GT(CountColour(*before, extent, kLinkColour), 10) << c.what;
    // Every case starts with more than ten link-blue pixels; only taken cases must turn purple
    // with no blue left, and refused ones must keep some blue.
    EXPECT_EQ(CountColour(*after, extent, kVisitedLinkColour) > 10, c.taken) << c.what;
    EXPECT_EQ(CountColour(*after, extent, kLinkColour) == 0, c.taken) << c.what;
  }
}

TEST_F(KitControlsTest, ALinkShowsTheHandAndItsHintAndTakesTheMovesOverIt) {
  Link* link = nullptr;
  GroupFrame* later = nullptr;
  bool hint = false;
  TestDialog dialog([&](TestDialog& d) {
    link = AddControl<Link>(d.context, platform::Point{30, 30}, "Home page", 1029, "Visit");
    later = AddControl<GroupFrame>(d.context, Rect{0, 0, 300, 200}, "Under it");
    // Enabling makes the frame a hover area covering the link, and it is added after the link, so
    // the move reaching the link first is what this test checks.
    later->SetEnabled(true);  // a hover area over the whole dialog, created after the link
  });
  dialog.Run({
      [&] { dialog.Move(35, 35); },
      [&] { hint = dialog.context.hintOwner == link; },
  });
  EXPECT_TRUE(hint);  // the move stopped at the link: the frame created later did not take the line
  const std::vector<std::string> log = platform::headless::EventLog();
  // The move over the link must leave this cursor entry in the headless event log.
  EXPECT_NE(std::find(log.begin(), log.end(), "cursor 120"), log.end());
}

TEST_F(KitControlsTest, AGroupFrameLeavesAGapForItsCaptionOrIsClosedWithoutOne) {
  // The frame is drawn straight onto a surface with no window; the context needs the background
  // tile and an offscreen surface for that.
  auto screen = Surface::Create(200, 120);
  DialogContext context;
  SkinBitmap tile(TestModule(), kBackgroundTileId);
  context.background = &tile;
  auto offscreen = Surface::Create(200, 120);
  context.offscreen = offscreen.get();
  const Rect f{20, 30, 180, 100};

  GroupFrame captioned(context, f, "Caption");
  captioned.Draw(*screen);
  const int t = screen->MeasureText("Caption", context.normalFont).width;
  // Gap positions are relative to f.left and use truncating division over the frame's 160 width:
  // with t = 40, GapStart is 57 and GapEnd is 104.
  EXPECT_EQ(captioned.GapStart(), (160 - t) / 2 - 3);
  EXPECT_EQ(captioned.GapEnd(), (160 - t) / 2 + t + 4);
  // The top edge is etched up to the gap and again from its end.
  auto etchedAt = [&](int x, int y) { return screen->GetPixel(x, y) == kEtchedShade; };
  EXPECT_TRUE(etchedAt(f.left + 1, f.top));
  // The gap is half-open: GapStart - 1 is etched and GapStart is not; GapEnd - 1 is bare and
  // GapEnd is etched again.
  EXPECT_TRUE(etchedAt(f.left + captioned.GapStart() - 1, f.top));
  EXPECT_FALSE(etchedAt(f.left + captioned.GapStart(), f.top));
  EXPECT_FALSE(etchedAt(f.left + captioned.GapEnd() - 1, f.top));
  EXPECT_TRUE(etchedAt(f.left + captioned.GapEnd(), f.top));
  EXPECT_TRUE(etchedAt(f.right - 1, f.top));
  // The bottom edge runs to the right edge, its light line under the corner.
  EXPECT_TRUE(etchedAt(f.right, f.bottom));
  EXPECT_EQ(screen->GetPixel(f.right, f.bottom + 1), kEtchedLight);
  EXPECT_EQ(screen->GetPixel(f.right + 1, f.bottom - 1), kEtchedLight);

  // No caption, or enabled as a hover area: closed all round.
  for (bool enabled : {false, true}) {
    // Clearing to colour 0 lets the count below prove nothing was written in the seven rows above
    // the top edge.
    screen->Fill(screen->Bounds(), 0);
    GroupFrame frame(context, f, enabled ? "Waveform Diagram" : "");
    frame.SetEnabled(enabled);
    frame.Draw(*screen);
    for (int x = f.left; x < f.right; ++x) ASSERT_TRUE(etchedAt(x, f.top) && etchedAt(x, f.bottom)) << x;
    for (int y = f.top; y < f.bottom; ++y) ASSERT_TRUE(etchedAt(f.left, y) && etchedAt(f.right, y)) << y;
    // No caption text above the top edge.
    EXPECT_EQ(CountColour(*screen, {f.left, f.top - 7, f.right, f.top}, 0), f.Width() * 7);
  }
}

TEST_F(KitControlsTest, AnEnabledFrameShowsItsCaptionAsHintAndTakesMovesInside) {
  GroupFrame* frame = nullptr;
  bool hintInside = false, hintOutside = true;
  TestDialog dialog([&](TestDialog& d) {
    frame = AddControl<GroupFrame>(d.context, Rect{40, 40, 149, 93}, "Waveform Diagram");
    frame->SetEnabled(true);
  });
  dialog.Run({
      [&] { dialog.Move(149, 93); },  // the corner is inside
      [&] { hintInside = dialog.context.hintOwner == frame; },
      [&] { dialog.Move(150, 93); },
      [&] { hintOutside = dialog.context.hintOwner == frame; },
  });
  EXPECT_TRUE(hintInside);
  EXPECT_FALSE(hintOutside);
  // A left press inside an enabled frame is not consumed, even with no window.
  EXPECT_FALSE(frame->HandleMouse(nullptr, platform::kWmLButtonDown, 0, platform::PackPoint(50, 50)));
}

TEST_F(KitControlsTest, AMeterOfThirteenCellsSteppedWithOneHundred) {
  ProgressMeter* meter = nullptr;
  std::vector<int> drawnAt;  // counters at which a new cell appeared
  std::vector<int> counters;
  std::unique_ptr<Surface> full, wiped;
  SkinBitmap cell(TestModule(), 131);
  // The meter is created with new rather than AddControl and deleted at the end of the test.
  TestDialog dialog([&](TestDialog& d) { meter = new ProgressMeter(d.context, Rect{40, 20, 200, 30}, 131); });
  // Cell i sits at x = 40 + 12 i, y = 20; see-through pixels of the cell picture are skipped, so
  // only its opaque pixels must match.
  auto cellShown = [&](const Surface& s, int i) {
    for (int v = 0; v < cell.Height(); ++v) {
      for (int u = 0; u < cell.Width(); ++u) {
        const Colour c = cell.Pixels()->GetPixel(u, v);
        if (c != kSeeThrough && s.GetPixel(40 + i * 12 + u, 20 + v) != c) return false;
      }
    }
    return true;
  };
  dialog.Run({
      [&] {
        for (int step = 0; step < 110; ++step) {
          const int last = meter->LastCell(), counter = meter->Counter();
          meter->Step(100);
          // The counter is read before Step, so drawnAt holds the count before the step that drew
          // a new cell.
          if (meter->LastCell() != last) drawnAt.push_back(counter);
          counters.push_back(meter->Counter());
        }
        full = dialog.Shown();
        meter->Step(-1);
        wiped = dialog.Shown();
      },
  });
  EXPECT_EQ(meter->Cells(), 13);
  EXPECT_EQ(meter->Strip(), (Rect{40, 20, 200, 25}));
  // Cell k appears once the counter reaches 100 k / 13 rounded up: k = 4 gives 30.77, so 31; k =
  // 12 gives 92.3, so 93.
  EXPECT_EQ(drawnAt, (std::vector<int>{0, 8, 16, 24, 31, 39, 47, 54, 62, 70, 77, 85, 93}));
  EXPECT_EQ(counters.back(), 99);
  // The counter reaches 99 after 99 steps and stays there for the remaining eleven.
  EXPECT_EQ(counters[98], 99);
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(cellShown(*full, i)) << i;
  EXPECT_EQ(meter->Counter(), 0);
  EXPECT_EQ(meter->LastCell(), -1);
  SkinBitmap tile(TestModule(), kBackgroundTileId);
  // Step(-1) repaints the strip with the background tile, which is 57 pixels wide and tiled from
  // the dialog origin, hence x % 57.
  for (int x = 40; x < 200; ++x) ASSERT_EQ(wiped->GetPixel(x, 22), tile.Pixels()->GetPixel(x % 57, 22)) << x;
  delete meter;
}

TEST_F(KitControlsTest, AShortPassDrawsOneCellPerStepAndAMeterWithoutCellsDrawsNothing) {
  DialogContext context;
  context.instance = &TestModule();
  ProgressMeter meter(context, {0, 0, 160, 10}, 131);
  std::vector<int> cells;
  for (int step = 0; step < 15; ++step) {
    meter.Step(5);  // fewer steps than cells: the cells bound the count
    cells.push_back(meter.LastCell());
  }
  // With fewer steps than cells, each Step draws one more cell until the last index, 12, is
  // reached and held.
  EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12}));

  // No such picture (a canvas without width) or a strip narrower than a cell.
  for (const auto& [strip, id] : {std::pair{Rect{0, 0, 160, 10}, 0x999u}, std::pair{Rect{0, 0, 8, 10}, 131u}}) {
    ProgressMeter none(context, strip, id);
    EXPECT_EQ(none.Cells(), 0);
    none.Step(100);
    none.Step(0);
    EXPECT_EQ(none.LastCell(), -1);
  }
}

// Records every meter handed to the host, including the nullptr passed when one is removed; the
// other overrides do nothing.
class MeterHost : public SkinHost {
 public:
  void SetDialogSkin(DialogSkin*) override {}
  void ClearPreviewStartTime() override {}
  void SetProgressMeter(ProgressMeter* meter) override { links.push_back(meter); }
  std::vector<ProgressMeter*> links;
};

TEST_F(KitControlsTest, TheMeterRegistersWithTheHostAndArmsTheResetTimer) {
  MeterHost host;
  ProgressMeter* meter = nullptr;
  uint32_t armedAt = 0, firedAt = 0;
  TestDialog dialog([&](TestDialog& d) { meter = new ProgressMeter(d.context, Rect{40, 20, 200, 30}, 131); }, &host);
  // Catches the progress timer, resets the meter and kills the timer so it fires once; returning
  // true marks the message handled.
  dialog.onMessage = [&](uint32_t message, uintptr_t wparam, intptr_t) {
    if (message == platform::kWmTimer && wparam == kProgressTimerId) {
      firedAt = platform::headless::Now();
      meter->Step(-1);
      platform::KillTimer(dialog.window, kProgressTimerId);
      return true;
    }
    return false;
  };
  dialog.Run({
      [&] {
        meter->Step(100);
        meter->ArmReset();
        armedAt = platform::headless::Now();
        // Waiting 60 on the headless clock is enough for the timer, expected to fire 50 after
        // arming.
        platform::headless::Wait(60);
      },
  });
  EXPECT_EQ(firedAt - armedAt, 50u);
  EXPECT_EQ(meter->LastCell(), -1);
  // Deleting before the check lets the destructor's nullptr registration appear after the
  // constructor's.
  delete meter;
  EXPECT_EQ(host.links, (std::vector<ProgressMeter*>{meter, nullptr}));
}

}  // namespace
}  // namespace corvane::kit
