// The window-surface model: what BeginPaint reports and validates, nested
// BeginDraw/EndDraw, a surface that survives its window's resizing, and
// standard controls drawn above the surface.
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

using Painting = HeadlessTest;

TEST_F(Painting, BeginPaintReportsTheInvalidatedAreaOnce) {
  std::vector<Rect> painted;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmPaint) {
      Rect area;
      BeginPaint(dialog, area);
      EndPaint(dialog);
      painted.push_back(area);
      if (painted.size() == 1) {
        Rect a{10, 10, 20, 20};
        Rect b{30, 5, 40, 15};
        InvalidateRect(dialog, &a);
        InvalidateRect(dialog, &b);
        Rect outside{-50, -50, 5, 500};
        InvalidateRect(dialog, &outside);  // clipped to the client area
      } else if (painted.size() == 2) {
        Rect c{1, 2, 3, 4};
        InvalidateRect(dialog, &c);
        UpdateWindow(dialog);  // paints at once, inside this paint
        EndDialog(dialog, 0);
      }
      return 1;
    }
    return 0;
  });
  RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 100, 60).Bytes(), nullptr, handler);
  // The first paint covers the client area (150 x 98 pixels); the union of
  // the invalidations follows; UpdateWindow's paint; then nothing more.
  EXPECT_EQ(painted, (std::vector<Rect>{{0, 0, 150, 98}, {0, 0, 40, 98}, {1, 2, 3, 4}}));
}

TEST_F(Painting, DrawingNestsAndTheSurfaceSurvivesAResize) {
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      Surface& outer = BeginDraw(dialog);
      outer.Fill(outer.Bounds(), Rgb(1, 2, 3));
      Rect area;
      Surface& inner = BeginPaint(dialog, area);
      EXPECT_EQ(&inner, &outer);
      EndPaint(dialog);
      Rect window = GetWindowRect(dialog);
      MoveWindow(dialog, window.left, window.top, 206, 122);  // a client area of 200 x 97
      EXPECT_EQ(&BeginDraw(dialog), &outer);
      EndDraw(dialog);
      EXPECT_EQ(outer.Width(), 200);
      EXPECT_EQ(outer.Height(), 97);
      EXPECT_EQ(outer.GetPixel(10, 10), Rgb(1, 2, 3)) << "what fitted is kept";
      outer.SetPixel(199, 96, Rgb(9, 9, 9));
      EndDraw(dialog);
      EXPECT_EQ(headless::Capture(dialog)->GetPixel(199, 96), Rgb(9, 9, 9));
      EndDialog(dialog, 0);
    }
    return 0;
  });
  RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 100, 60).Bytes(), nullptr, handler);
  // Outside any dialog, or for a stale window, the calls are harmless.
  Surface& none = BeginDraw(nullptr);
  EXPECT_EQ(none.Width(), 0);
  EndDraw(nullptr);
}

TEST_F(Painting, StandardControlsShowAboveTheSurfaceUnlessHidden) {
  Colour atCombo = 0;
  Colour atHiddenCombo = 0;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      Surface& surface = BeginDraw(dialog);
      surface.Fill(surface.Bounds(), Rgb(200, 190, 170));
      EndDraw(dialog);
      atCombo = headless::Capture(dialog)->GetPixel(100, 26);
      ShowWindow(GetDialogItem(dialog, 1033), false);
      atHiddenCombo = headless::Capture(dialog)->GetPixel(100, 26);
      EndDialog(dialog, 0);
    }
    return 0;
  });
  RunDialogFromTemplate(ControlsDialog(), nullptr, handler);
  EXPECT_EQ(atCombo, Rgb(255, 255, 255));
  EXPECT_EQ(atHiddenCombo, Rgb(200, 190, 170));
}

}  // namespace
}  // namespace corvane::platform::test
