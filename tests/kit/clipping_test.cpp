// Controls placed partly outside the dialog (some filters' dialogs have such
// controls): every kind draws only what lies on the surface, the same pixels
// as it draws there when it lies wholly on a larger surface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/dialog_skin.h"
#include "corvane/kit/group_frame.h"
#include "corvane/kit/link.h"
#include "corvane/kit/progress_meter.h"
#include "corvane/kit/selector.h"
#include "kit_test_support.h"

namespace corvane::kit {
namespace {

using platform::Point;
using platform::Rect;
using platform::Surface;

// A dialog's drawing state without a window: `screen` is the window surface.
struct Scene {
  Scene(int width, int height)
      : tile(TestModule(), kBackgroundTileId), screen(Surface::Create(width, height)),
        offscreen(Surface::Create(width, height)) {
    context.instance = &TestModule();
    context.background = &tile;
    context.offscreen = offscreen.get();
    context.windowSurface = screen.get();
    tile.FillTiled(*screen, screen->Bounds());
    tile.FillTiled(*offscreen, offscreen->Bounds());
  }
  DialogContext context;
  SkinBitmap tile;
  std::unique_ptr<Surface> screen, offscreen;
};

// Draws every kind of control with its top-left at `at` in `scene`.
void DrawEveryKind(Scene& scene, Point at) {
  DialogContext& c = scene.context;
  auto place = [&](int x, int y) { return Rect{at.x + x, at.y + y, at.x + x, at.y + y}; };
  auto* same = AddControl<BitmapButton>(c, place(0, 0), 202, 202, 1, "Apply", "Caption", Rect{-4, 38, 50, 13});
  auto* pair = AddControl<BitmapButton>(c, place(40, 0), 311, 312, 2, "Pair");
  AddControl<Link>(c, Point{at.x - 6, at.y + 52}, "A link to a page", 3, "Link");
  AddControl<GroupFrame>(c, Rect{at.x - 5, at.y + 70, at.x + 60, at.y + 100}, "Group");
  auto* keyed = AddControl<Selector>(c, place(60, 0), 311, PackPlacement(14, 0), "Keyed", 0, 0, "", 4, kSelectorKeyed);
  auto* turned = AddControl<Selector>(c, place(60, 14), 313, PackPlacement(-20, -2), "Turned", 0, 9, "", 5,
                                      kSelectorSideways);
  auto* gallery = AddControl<Selector>(c, place(60, 40), 310, PackPlacement(-14, -6), "", 0, 19, "", 6,
                                       kSelectorGallery);
  auto* counter = AddControl<Selector>(c, Rect{at.x - 8, at.y + 104, at.x + 12, at.y + 118}, 0, PackPlacement(0, 0),
                                       "", 0, 99, "", 7, 0);
  auto* hidden = AddControl<Selector>(c, Rect{at.x + 20, at.y + 104, at.x + 90, at.y + 117}, 128,
                                      PackPlacement(18, 0), "Hidden", 0, -3, "", 8, 0);
  turned->SetValue(7);
  gallery->SetValue(13);
  counter->SetValue(42);
  for (int i = 0; i < c.ControlCount(); ++i) c.ControlAt(i)->Draw(*scene.screen);
  hidden->SetShown(false);
  keyed->Redraw();
  // Pressed looks go to the window surface through the off-screen one.
  same->HandleMouse(nullptr, platform::kWmLButtonDown, 0, platform::PackPoint(at.x + 10, at.y + 10));
  pair->HandleMouse(nullptr, platform::kWmLButtonDown, 0, platform::PackPoint(at.x + 45, at.y + 3));
  ProgressMeter meter(c, Rect{at.x - 20, at.y + 122, at.x + 140, at.y + 132}, 131);
  for (int step = 0; step < 60; ++step) meter.Step(100);
}

TEST(ClippingTest, ControlsPartlyOutsideTheSurfaceDrawOnlyWhatIsOnIt) {
  // Whole tiles apart, so the background lies the same way in both scenes.
  constexpr int kDx = 114, kDy = 164;
  const Point corners[] = {{-30, -20}, {40, 30}, {75, 60}};  // off the top-left, inside, off the bottom-right
  for (Point corner : corners) {
    Scene small(100, 80), large(100 + 2 * kDx, 80 + 2 * kDy);
    DrawEveryKind(small, corner);
    DrawEveryKind(large, {corner.x + kDx, corner.y + kDy});
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(small.screen->GetPixel(x, y), large.screen->GetPixel(x + kDx, y + kDy))
            << "at " << x << "," << y << " with the controls at " << corner.x << "," << corner.y;
      }
    }
  }
}

}  // namespace
}  // namespace corvane::kit
