// Gallery selectors and their popup grid in a headless dialog: where the grid
// opens, what it shows, which state a release picks, the ways it closes
// without a pick, the right click, and that it never opens inside a running
// preview pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../kit/src/gallery_popup.h"
#include "corvane/kit/selector.h"
#include "test_dialog.h"

namespace corvane::kit {
namespace {

using platform::Point;
using platform::Rect;
using platform::Window;

constexpr uint32_t kSheet = 310;  // 4 x 5 cells of 26 x 26, pixel (x, y) = (x, y, 33)
constexpr int32_t kCommand = 300;

TEST(GalleryCellAtTest, PicksByColumnAndRowAndNothingRightOfTheGrid) {
  struct Case {
    Point at;
    int32_t maximum;
    std::optional<int32_t> cell;
  };
  const Case cases[] = {
      {{31, 23}, 19, 0},   {{60, 23}, 19, 1},    {{100, 60}, 19, 6},   {{140, 160}, 19, 18},
      {{150, 180}, 19, 19},
      // Quotients round towards zero; the margins left and above belong to the first cells.
      {{2, 2}, 19, 0},     {{52, 40}, 19, 0},    {{53, 41}, 19, 5},
      // The last column reaches to x 184; from 185 on the popup's margin picks nothing
      // (it would otherwise be the first cell of the next row).
      {{184, 23}, 19, 3},  {{185, 23}, 19, std::nullopt}, {{191, 100}, 19, std::nullopt},
      // Below the last row, or beside a short last row: at most the maximum.
      {{31, 185}, 19, 19}, {{150, 60}, 5, 5},    {{31, 79}, 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GalleryCellAt(c.at, c.maximum), c.cell) << c.at.x << "," << c.at.y << " max " << c.maximum;
  }
}

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }

  // A dialog with a gallery at `at`, states 0 to `maximum`.
  Selector* AddGallery(TestDialog& d, Point at, int32_t maximum = 19) {
    return AddControl<Selector>(d.context, Rect{at.x, at.y, at.x + 26, at.y + 26}, kSheet, PackPlacement(6, 16), "",
                                0, maximum, "Shapes", kCommand, kSelectorGallery);
  }
  // The popup open over `dialog`, if any.
  static Window OpenPopup() {
    const std::vector<Window> open = platform::headless::OpenDialogs();
    return open.size() >= 2 ? open.back() : nullptr;
  }
  // A point of the popup's client area in the dialog's client coordinates.
  static Point InPopup(Window dialog, Point popupPoint) {
    return platform::ScreenToClient(dialog, platform::ClientToScreen(OpenPopup(), popupPoint));
  }
};

TEST_F(GalleryTest, ThePopupOpensAboveAndLeftOrBelowNearTheTop) {
  // 20 states: 198 x 194. The test dialog's client area starts at (203, 153) on the screen.
  struct Case {
    int top;
    int32_t maximum;
    Rect outer;
  };
  const Case cases[] = {
      // Above: bottom-right corner at (left - 1, top - 1) on the screen.
      {194, 19, {203 + 230 - 1 - 198, 153 + 194 - 1 - 194, 203 + 230 - 1, 153 + 194 - 1}},
      // One pixel nearer the top than the popup is high: below, from the area's bottom.
      {193, 19, {203 + 230 - 1 - 198, 153 + 193 + 26, 203 + 230 - 1, 153 + 193 + 26 + 194}},
      {10, 19, {203 + 230 - 1 - 198, 153 + 36, 203 + 230 - 1, 153 + 36 + 194}},
      // Eight states: 198 x 86.
      {86, 7, {203 + 230 - 1 - 198, 153 + 86 - 1 - 86, 203 + 230 - 1, 153 + 86 - 1}},
      {85, 7, {203 + 230 - 1 - 198, 153 + 85 + 26, 203 + 230 - 1, 153 + 85 + 26 + 86}},
  };
  for (const Case& c : cases) {
    platform::headless::Reset();
    Rect opened;
    TestDialog dialog([&](TestDialog& d) { AddGallery(d, {230, c.top}, c.maximum); });
    dialog.Run({
        [&] { dialog.Press(235, c.top + 5); },
        [&] {
          if (OpenPopup() != nullptr) opened = platform::GetWindowRect(OpenPopup());
          platform::headless::Key(platform::kVkEscape);
        },
    });
    EXPECT_EQ(opened, c.outer) << "top " << c.top << ", maximum " << c.maximum;
  }
}

TEST_F(GalleryTest, APickSetsTheStateAndEveryOtherWayOutLeavesItAlone) {
  enum Way { kPickCell, kReleaseAtOrigin, kReleaseInRightGap, kRightRelease, kEscape, kPressBeside };
  struct Case {
    const char* what;
    Way way;
    int32_t value;
    std::vector<int32_t> posted;
  };
  const Case cases[] = {
      {"pick the seventh", kPickCell, 6, {kCommand}},
      {"release at the popup's origin", kReleaseAtOrigin, 0, {}},
      {"release right of the last column", kReleaseInRightGap, 0, {}},
      {"right release", kRightRelease, 0, {}},
      {"Escape", kEscape, 0, {}},
      // A press on the dialog beside the popup closes it, and reaches no control.
      {"press on the dialog", kPressBeside, 0, {}},
  };
  for (const Case& c : cases) {
    platform::headless::Reset();
    Selector* gallery = nullptr;
    Selector* check = nullptr;
    bool opened = false, closed = false;
    TestDialog dialog([&](TestDialog& d) {
      gallery = AddGallery(d, {240, 200});
      check = AddControl<Selector>(d.context, Rect{20, 20, 33, 33}, 128, 0, "", 0, 3, "", 5, 0);
    });
    dialog.Run({
        [&] { dialog.Press(245, 205); },
        [&] {
          opened = OpenPopup() != nullptr;
          const Point cell = GalleryPopup::ThumbnailAt(6);
          switch (c.way) {
            case kPickCell: {
              const Point at = InPopup(dialog.window, {cell.x + 13, cell.y + 13});
              dialog.Press(at.x, at.y);
              dialog.Release(at.x, at.y);
              break;
            }
            case kReleaseAtOrigin: {
              const Point at = InPopup(dialog.window, {0, 0});
              dialog.Release(at.x, at.y);
              break;
            }
            case kReleaseInRightGap: {
              const Point at = InPopup(dialog.window, {186, 30});
              dialog.Release(at.x, at.y);
              break;
            }
            case kRightRelease: {
              const Point at = InPopup(dialog.window, {cell.x + 13, cell.y + 13});
              dialog.Release(at.x, at.y, platform::kWmRButtonUp);
              break;
            }
            case kEscape:
              platform::headless::Key(platform::kVkEscape);
              break;
            case kPressBeside:
              dialog.Press(25, 25);
              dialog.Release(25, 25);
              break;
          }
        },
        [&] { closed = OpenPopup() == nullptr; },
    });
    EXPECT_TRUE(opened) << c.what;
    EXPECT_TRUE(closed) << c.what;
    EXPECT_EQ(gallery->Value(), c.value) << c.what;
    EXPECT_EQ(dialog.notifications, c.posted) << c.what;
    EXPECT_EQ(check->Value(), 0) << c.what;
    EXPECT_EQ(dialog.context.openPopup, nullptr) << c.what;
  }
}

TEST_F(GalleryTest, ARightClickPostsTheNextCommandAndKeepsTheState) {
  Selector* gallery = nullptr;
  bool popupOpened = false;
  TestDialog dialog([&](TestDialog& d) { gallery = AddGallery(d, {240, 200}); });
  dialog.Run({
      [&] { gallery->SetValue(4); },
      [&] { dialog.Press(250, 210, platform::kWmRButtonDown); },
      [&] { popupOpened = OpenPopup() != nullptr; },
      [&] { dialog.Release(250, 210, platform::kWmRButtonUp); },
  });
  EXPECT_FALSE(popupOpened);
  EXPECT_EQ(gallery->Value(), 4);
  EXPECT_EQ(dialog.notifications, std::vector<int32_t>{kCommand + 1});
}

TEST_F(GalleryTest, QuickSecondClicksCountAsClicks) {
  // Opened, closed and opened again at once: the second press arrives as a
  // double click and still opens the grid; two quick right clicks report twice.
  int opened = 0;
  TestDialog dialog([&](TestDialog& d) { AddGallery(d, {240, 200}); });
  auto openAndEscape = [&] {
    opened += OpenPopup() != nullptr;
    platform::headless::Key(platform::kVkEscape);
  };
  dialog.Run({
      [&] { dialog.Press(245, 205); },
      openAndEscape,
      [&] { dialog.Press(245, 205); },
      openAndEscape,
      [&] {
        for (int i = 0; i < 2; ++i) {
          dialog.Press(250, 210, platform::kWmRButtonDown);
          dialog.Release(250, 210, platform::kWmRButtonUp);
        }
      },
  });
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(dialog.notifications, (std::vector<int32_t>{kCommand + 1, kCommand + 1}));
}

TEST_F(GalleryTest, ThePopupShowsEveryStateWithItsNumber) {
  std::unique_ptr<platform::Surface> shown;
  Selector* gallery = nullptr;
  TestDialog dialog([&](TestDialog& d) { gallery = AddGallery(d, {240, 200}, 13); });
  dialog.Run({
      [&] { gallery->SetValue(5); },
      [&] { dialog.Press(245, 205); },
      [&] {
        shown = platform::headless::Capture(OpenPopup());
        platform::headless::Key(platform::kVkEscape);
      },
  });
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Width(), 198 - 6);               // the popup's frame is the platform's
  EXPECT_EQ(shown->Height(), (13 / 4) * 36 + 50 - 6);
  SkinBitmap sheet(TestModule(), kSheet), tile(TestModule(), kBackgroundTileId);
  for (int32_t i = 0; i <= 13; ++i) {
    const Point at = GalleryPopup::ThumbnailAt(i);
    for (int v = 0; v < 26; ++v) {
      for (int u = 0; u < 26; ++u) {
        ASSERT_EQ(shown->GetPixel(at.x + u, at.y + v), sheet.Pixels()->GetPixel((i % 4) * 26 + u, (i / 4) * 26 + v))
            << "state " << i;
      }
    }
    // The number beside it: something other than paper there.
    const Point number = GalleryPopup::NumberAt(i);
    int inked = 0;
    for (int y = number.y; y < number.y + 13; ++y) {
      for (int x = number.x; x < number.x + 12; ++x) inked += shown->GetPixel(x, y) != tile.Pixels()->GetPixel(x % 57, y % 82);
    }
    EXPECT_GT(inked, 8) << "number of state " << i;
  }
  // States 14 and 15 have no place: paper.
  const Point empty = GalleryPopup::ThumbnailAt(14);
  EXPECT_EQ(shown->GetPixel(empty.x + 13, empty.y + 13), tile.Pixels()->GetPixel((empty.x + 13) % 57, (empty.y + 13) % 82));
  // The current state is ringed.
  const Point current = GalleryPopup::ThumbnailAt(5);
  EXPECT_NE(shown->GetPixel(current.x - 1, current.y + 13), tile.Pixels()->GetPixel((current.x - 1) % 57, (current.y + 13) % 82));
}

// The preview pass of a filter's dialog, as far as the kit sees it: it runs
// rows, and every sixteenth row takes one pending mouse message of the dialog
// and offers it to the controls; a control that consumes it ends the pass.
class PassingHost : public SkinHost {
 public:
  void SetDialogSkin(DialogSkin*) override {}
  void ClearPreviewStartTime() override {}
  bool RenderPassRunning() const override { return depth > 0; }
  void RestartRenderPassLater() override { ++restartsAsked; }

  void RunPass(TestDialog& dialog) {
    ++depth;
    ++passes;
    maxDepth = std::max(maxDepth, depth);
    for (int row = 0; row < 64; ++row) {
      if ((row & 15) != 15) continue;
      platform::Message taken;
      if (platform::PeekWindowMessage(taken, dialog.window, platform::kWmMouseFirst, platform::kWmKitMouseLast, true) &&
          taken.window == dialog.window && dialog.skin.DispatchMouse(taken.window, taken.id, taken.wparam, taken.lparam)) {
        ++abandoned;
        break;
      }
    }
    --depth;
  }

  int depth = 0, maxDepth = 0, passes = 0, abandoned = 0, restartsAsked = 0;
};

TEST_F(GalleryTest, APressTakenByAPreviewPassOpensThePopupOnlyAfterThePass) {
  constexpr uint32_t kRender = platform::kWmUser + 7;
  PassingHost host;
  Selector* gallery = nullptr;
  bool popupOpen = false;
  int depthWhileOpen = -1;
  TestDialog dialog([&](TestDialog& d) { gallery = AddGallery(d, {240, 200}); }, &host);
  dialog.onMessage = [&](uint32_t message, uintptr_t, intptr_t) {
    if (message != kRender) return false;
    host.RunPass(dialog);
    // The dialog renders again when the host was asked to, after the queue.
    if (host.restartsAsked > host.passes - 1) platform::PostWindowMessage(dialog.window, kRender, 0, 0);
    return true;
  };
  dialog.Run({
      [&] {
        // The press arrives while a pass runs: the pass's input check takes it.
        platform::PostWindowMessage(dialog.window, kRender, 0, 0);
        dialog.Press(245, 205);
      },
      [&] {
        popupOpen = OpenPopup() != nullptr;
        depthWhileOpen = host.depth;
        const Point cell = GalleryPopup::ThumbnailAt(9);
        const Point at = InPopup(dialog.window, {cell.x + 5, cell.y + 5});
        dialog.Release(at.x, at.y);
      },
  });
  EXPECT_TRUE(popupOpen);
  EXPECT_EQ(depthWhileOpen, 0);  // not inside the pass that took the press
  EXPECT_EQ(host.maxDepth, 1);   // and never a pass inside a pass
  EXPECT_EQ(host.abandoned, 1);
  EXPECT_EQ(host.restartsAsked, 1);
  EXPECT_GE(host.passes, 2);  // the abandoned pass ran again
  EXPECT_EQ(gallery->Value(), 9);
  EXPECT_EQ(dialog.notifications, std::vector<int32_t>{kCommand});
}

}  // namespace
}  // namespace corvane::kit
