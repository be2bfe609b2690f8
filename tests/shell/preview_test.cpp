// The preview control in the real dialog: its mouse notifications, its
// frame, the performance meter and the progress strip around a pass, and a
// move over it before the reduced copy exists.
#include <gtest/gtest.h>

#include <algorithm>

#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/system.h"
#include "shell_test_support.h"

namespace corvane::shell::testing {
namespace {

using platform::Point;

const platform::Rect kArea = kTestLayout.preview;

struct MouseCase {
  const char* name;
  std::function<void(ShellTest&)> act;
  std::int32_t notification;
  std::intptr_t detail;
};
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class PreviewMouse : public ShellTest, public ::testing::WithParamInterface<MouseCase> {};

// Inside the area: a move reports 2003, a left release 2001, a right press
// 2002, each with the position from the area's corner; outside, 2004.
TEST_P(PreviewMouse, ReportsWithThePosition) {
  const MouseCase& c = GetParam();
  int passes = 0;
  Run({[&] {
         seen.notifications.clear();
         seen.details.clear();
         passes = seen.previewPasses;
         c.act(*this);
       },
       [&] {
         // Each notification renders, and with nothing changed runs no pass.
         EXPECT_EQ(seen.previewPasses, passes);
         ASSERT_FALSE(seen.notifications.empty());
         const auto at = std::find(seen.notifications.begin(), seen.notifications.end(), c.notification);
         ASSERT_NE(at, seen.notifications.end());
         EXPECT_EQ(seen.details[std::size_t(at - seen.notifications.begin())], c.detail);
       }});
}

INSTANTIATE_TEST_SUITE_P(
    Shell, PreviewMouse,
    ::testing::Values(
        MouseCase{"Move", [](ShellTest& t) { t.Move({kArea.left + 5, kArea.top + 7}); }, 2003, platform::PackPoint(5, 7)},
        MouseCase{"LeftRelease", [](ShellTest& t) { t.Release({kArea.left + 499, kArea.top + 2}); }, 2001,
                  platform::PackPoint(499, 2)},
        MouseCase{"RightPress", [](ShellTest& t) { t.Press({kArea.left, kArea.top + 499}, platform::kWmRButtonDown); },
                  2002, platform::PackPoint(0, 499)},
        MouseCase{"Outside", [](ShellTest& t) { t.Move({kArea.right + 1, kArea.top + 5}); }, 2004, 0}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

using PreviewTest = ShellTest;

// Two pixels around the area: black outside, light inside, on every side.
TEST_F(PreviewTest, FrameAroundTheArea) {
  Run({[&] {
    const auto shown = platform::headless::Capture(Window());
    const platform::Colour black = platform::Rgb(0, 0, 0);
    EXPECT_EQ(shown->GetPixel(kArea.left - 2, kArea.top + 50), black);
    EXPECT_EQ(shown->GetPixel(kArea.left - 1, kArea.top + 50), kPreviewFrameLight);
    EXPECT_EQ(shown->GetPixel(kArea.right, kArea.top + 50), kPreviewFrameLight);
    EXPECT_EQ(shown->GetPixel(kArea.right + 1, kArea.top + 50), black);
    EXPECT_EQ(shown->GetPixel(kArea.left + 50, kArea.top - 2), black);
    EXPECT_EQ(shown->GetPixel(kArea.left + 50, kArea.bottom), kPreviewFrameLight);
    EXPECT_EQ(shown->GetPixel(kArea.left + 50, kArea.bottom + 1), black);
    // The image (red = 2x, green = 2y, blue 100) at its place, then the
    // panel colour beyond it.
    EXPECT_EQ(shown->GetPixel(kArea.left + 10, kArea.top + 20), platform::Rgb(20, 40, 100));
    EXPECT_EQ(shown->GetPixel(kArea.left + kImageWidth, kArea.top + 5), platform::Rgb(227, 217, 203));
  }});
}

// Hidden, the preview's area and frame are background; kept enabled it still
// reports the mouse (a filter showing something else in its place).
TEST_F(PreviewTest, HiddenButEnabledDrawsBackgroundAndKeepsReporting) {
  Run({[&] {
         PreviewControl& preview = *Dialog().Preview();
         preview.SetShown(false);
         preview.SetEnabled(true);
         seen.notifications.clear();
         Move({kArea.left + 30, kArea.top + 40});
       },
       [&] {
         const auto shown = platform::headless::Capture(Window());
         auto tiled = platform::Surface::Create(shown->Width(), shown->Height());
         kit::SkinBitmap tile(platform::ResourceModule::Self(), 117);
         tile.FillTiled(*tiled, tiled->Bounds());
         for (const Point p : {Point{kArea.left - 2, kArea.top + 50}, Point{kArea.left + 10, kArea.top + 20},
                               Point{kArea.right + 1, kArea.bottom + 1}}) {
           EXPECT_EQ(shown->GetPixel(p.x, p.y), tiled->GetPixel(p.x, p.y)) << p.x << "," << p.y;
         }
         EXPECT_NE(std::find(seen.notifications.begin(), seen.notifications.end(), 2003), seen.notifications.end());
       }});
}

// While a pass runs the strip fills; 50 ms after it the strip is paper again.
// The meter then shows the pass's time in a white box.
TEST_F(PreviewTest, ProgressStripAndPerformanceMeter) {
  const platform::Rect strip{kTestLayout.progressStrip.x, kTestLayout.progressStrip.y,
                             kTestLayout.progressStrip.x + kTestLayout.progressLength,
                             kTestLayout.progressStrip.y + 5};
  const platform::Rect meter = kTestLayout.performanceMeter;
  // Each row check of the row pass takes 10 ms.
  onCheckRow = [](Workbench&) { platform::SleepMilliseconds(10); };
  auto paper = [&](const platform::Surface& shown, const platform::Rect& r) {
    auto tiled = platform::Surface::Create(shown.Width(), shown.Height());
    kit::SkinBitmap tile(platform::ResourceModule::Self(), 117);
    tile.FillTiled(*tiled, r);
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (shown.GetPixel(x, y) != tiled->GetPixel(x, y)) return false;
      }
    }
    return true;
  };
  Run({[&] {
         const auto shown = platform::headless::Capture(Window());
         EXPECT_FALSE(paper(*shown, strip));
         EXPECT_EQ(shown->GetPixel(meter.left, meter.top), platform::Rgb(0, 0, 0));
         EXPECT_EQ(shown->GetPixel(meter.left + 1, meter.top + 1), platform::Rgb(255, 255, 255));
         int dark = 0;
         for (int x = meter.left + 2; x < meter.right - 1; ++x) {
           for (int y = meter.top + 2; y < meter.bottom - 1; ++y) dark += platform::RedOf(shown->GetPixel(x, y)) < 100 ? 1 : 0;
         }
         EXPECT_GT(dark, 10);  // the digits
         platform::headless::Wait(60);
       },
       [&] { EXPECT_TRUE(paper(*platform::headless::Capture(Window()), strip)); }});
}

// A move over the preview before its first drawing asks for a render: no
// pass runs then, and the first pass renders over the real reduced copy.
TEST_F(PreviewTest, MoveBeforeTheFirstDrawingRendersNothing) {
  std::vector<int> firstRed;
  onInitialised = [&](MainDialog&) { Post(2003, platform::PackPoint(1, 1)); };
  onCheckRow = [&](Workbench& wb) {
    if (firstRed.empty()) firstRed.push_back(wb.view.SourcePixel(wb.row, 10)[0]);
  };
  Run({[&] {
    EXPECT_EQ(seen.notifications.front(), 2003);
    EXPECT_EQ(seen.previewPasses, 1);
    ASSERT_EQ(firstRed.size(), 1u);
    EXPECT_EQ(firstRed[0], 20);  // the image's own red at column 10
  }});
}

}  // namespace
}  // namespace corvane::shell::testing
