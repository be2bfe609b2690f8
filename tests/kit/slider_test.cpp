// The slider: value texts, stored values, and scripted mouse sequences in a
// headless dialog (drags, the range's pushing thumb, double clicks, the
// wparam rule) with the notifications they post; what it draws, incl. a
// slider that lies partly outside its surface.
#include "corvane/kit/slider.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "corvane/kit/line_primitives.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/ui_headless.h"
#include "kit_test_support.h"
#include "test_dialog.h"

namespace corvane::kit {
namespace {

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::Surface;

constexpr uint32_t kThumb = 121;
constexpr int32_t kCommand = 2000;
constexpr int kKeep = -1;  // keep the default position

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Reset();
    context_.instance = &TestModule();
  }
  Slider* Make(Point origin, Size length, uint32_t style) {
    return AddControl<Slider>(context_, kThumb, origin, length, style, PackPlacement(0, 17), "", 0,
                              "A slider", kCommand);
  }
  DialogContext context_;
};

TEST_F(SliderTest, ValueTextsFollowTheStyleAndCountFromTheirMark) {
  struct Case {
    uint32_t style;
    Size length;
    int32_t value;  // stored value given, or kKeep
    char axis;      // 'x', 'y' or 's' (the second thumb)
    const char* shown;
  };
  const uint32_t C = Slider::kCentred, I = Slider::kInverted, Q = Slider::kQuarter, R = Slider::kRange;
  const Case cases[] = {
      // 100 pixels long: two places, a leading space for positive numbers.
      {0, {100, 0}, kKeep, 'x', " 00"},
      {0, {100, 0}, 7, 'x', " 07"},
      {0, {100, 0}, 100, 'x', " 100"},
      {C, {100, 0}, kKeep, 'x', " 00"},
      {C, {100, 0}, 0, 'x', "-50"},
      {C, {100, 0}, 45, 'x', "-05"},
      {C, {100, 0}, 100, 'x', " 50"},
      {I, {100, 0}, kKeep, 'x', " 00"},
      {I, {100, 0}, 0, 'x', " 100"},
      {C | I, {100, 0}, 0, 'x', " 50"},
      {C | I, {100, 0}, 100, 'x', "-50"},
      {Q, {100, 0}, kKeep, 'x', " 00"},
      {Q, {100, 0}, 0, 'x', "-25"},
      {Q, {100, 0}, 100, 'x', " 75"},
      {Q | I, {100, 0}, 100, 'x', "-75"},
      {C, {40, 0}, 0, 'x', "-20"},
      {C, {0, 198}, kKeep, 'y', " 00"},
      {C, {0, 198}, 0, 'y', "-99"},
      {C, {0, 198}, 198, 'y', " 99"},
      {I, {0, 100}, 30, 'y', " 70"},
      {Q, {0, 100}, kKeep, 'y', " 25"},  // no quarter form for y
      // A pad writes two places without the space.
      {C, {50, 50}, kKeep, 'x', "00"},
      {C, {50, 50}, 50 << 7, 'x', "-25"},
      {C, {50, 50}, 50 << 7, 'y', "25"},
      {0, {100, 100}, (7 << 7) | 100, 'y', "07"},
      // The second thumb: two places below 110 pixels, three from there and
      // always on a vertical range.
      {R, {100, 0}, (5 << 9) | 60, 's', "05"},
      {R, {110, 0}, (5 << 9) | 60, 's', "005"},
      {R, {0, 100}, (5 << 9) | 60, 's', "005"},
  };
  for (const Case& c : cases) {
    Slider* slider = Make({10, 30}, c.length, c.style);
    if (c.value != kKeep) slider->SetValue(c.value);
    const std::string shown = c.axis == 'x' ? slider->XText() : c.axis == 'y' ? slider->YText() : slider->SecondText();
    EXPECT_EQ(shown, c.shown) << "style " << c.style << " length " << c.length.width << "x" << c.length.height
                              << " value " << c.value;
  }
}

TEST_F(SliderTest, StoredValuesPackThePositionsAndComeBackWithinTheTrack) {
  struct Case {
    uint32_t style;
    Size length;
    int32_t given;
    Point main;
    Point second;
    int32_t stored;
  };
  const uint32_t R = Slider::kRange;
  const Case cases[] = {
      {0, {100, 0}, 64, {64, 0}, {0, 0}, 64},
      {0, {100, 0}, 127, {100, 0}, {0, 0}, 100},
      {0, {100, 0}, -5, {0, 0}, {0, 0}, 0},
      {0, {0, 198}, 150, {0, 150}, {0, 0}, 150},
      {R | Slider::kBoxed, {100, 0}, (40 << 9) | 80, {80, 0}, {40, 0}, (40 << 9) | 80},
      {R, {100, 0}, (300 << 9) | 511, {100, 0}, {100, 0}, (100 << 9) | 100},
      {R, {0, 100}, (10 << 9) | 90, {0, 90}, {0, 10}, (10 << 9) | 90},
      {Slider::kCentred, {100, 100}, 0x3FFF, {100, 100}, {0, 0}, (100 << 7) | 100},
      {Slider::kCentred, {50, 50}, (10 << 7) | 30, {30, 10}, {0, 0}, (10 << 7) | 30},
      {Slider::kGuidedPad, {0, 0}, (20 << 7) | 40, {40, 20}, {0, 0}, (20 << 7) | 40},
  };
  for (const Case& c : cases) {
    Slider* slider = Make({10, 30}, c.length, c.style);
    slider->SetValue(c.given);
    EXPECT_EQ(slider->Position(), c.main) << c.given;
    EXPECT_EQ(slider->SecondPosition(), c.second) << c.given;
    EXPECT_EQ(slider->GetValue(), c.stored) << c.given;
  }
}

TEST_F(SliderTest, TheTrackDecidesTheKindAndWhatItReports) {
  struct Case {
    Size length;
    uint32_t style;
    Slider::Mode mode;
    int dimension;
    int32_t range;
  };
  const Case cases[] = {
      {{100, 0}, 0, Slider::Mode::Horizontal, 8, 100},
      {{100, 5}, 0, Slider::Mode::Horizontal, 8, 100},  // below 10 pixels counts as none
      {{0, 198}, 0, Slider::Mode::Vertical, 8, 198},
      {{9, 100}, 0, Slider::Mode::Vertical, 8, 100},
      {{50, 50}, 0, Slider::Mode::Pad, 16, 0x3232},
      {{110, 120}, 0, Slider::Mode::Pad, 16, 120 << 8 | 110},
      {{0, 0}, Slider::kGuidedPad, Slider::Mode::Pad, 16, 0x3232},
  };
  for (const Case& c : cases) {
    Slider* slider = Make({10, 70}, c.length, c.style | Slider::kCentred);
    EXPECT_EQ(slider->GetMode(), c.mode) << c.length.width << "x" << c.length.height;
    EXPECT_EQ(slider->GetDimensionCode(), c.dimension);
    EXPECT_EQ(slider->GetRange(), c.range);
    EXPECT_EQ(slider->GetStyle(), int32_t(c.style | Slider::kCentred));
  }
}

// A slider in a running dialog, moved by a replay script.
struct Scripted {
  uint32_t style;
  Point origin;
  Size length;
  const char* script;
  std::vector<int32_t> posted;
  int32_t stored;
};

void RunScripted(const Scripted& s, int32_t startValue = kKeep) {
  platform::headless::Reset();
  Slider* slider = nullptr;
  TestDialog dialog([&](TestDialog& d) {
    slider = AddControl<Slider>(d.context, kThumb, s.origin, s.length, s.style, PackPlacement(0, 17), "", 0,
                                "A slider", kCommand);
    if (startValue != kKeep) slider->SetValue(startValue);
  });
  platform::headless::SetScript(s.script);
  dialog.Run({});
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(dialog.notifications, s.posted) << s.script;
  EXPECT_EQ(slider->GetValue(), s.stored) << s.script;
  EXPECT_EQ(slider->DragState(), Slider::Drag::None) << s.script;
}

TEST_F(SliderTest, DraggingPostsOncePerChangedPosition) {
  const std::vector<int32_t> none, one{kCommand}, two{kCommand, kCommand}, three{kCommand, kCommand, kCommand};
  // A horizontal slider 100 long from (50, 60): its thumb (9 x 9) starts at (50, 60).
  const Scripted cases[] = {
      {0, {50, 60}, {100, 0}, "press 50 60\nmove 60 60\nmove 70 60\nmove 80 60\nrelease 80 60", three, 30},
      {0, {50, 60}, {100, 0}, "press 50 60\nrelease 50 60", none, 0},
      {0, {50, 60}, {100, 0}, "press 50 60\nmove 50 63\nmove 50 57\nrelease 50 57", none, 0},
      {0, {50, 60}, {100, 0}, "press 50 60\nmove 120 60\nmove 170 60\nmove 200 60\nrelease 200 60", two, 100},
      {0, {50, 60}, {100, 0}, "press 54 64\nmove 64 64\nrelease 64 64", one, 10},  // the thumb's corner pixel
      {0, {50, 60}, {100, 0}, "press 55 60\nmove 80 60\nrelease 80 60", none, 0},  // beside the thumb
      {0, {50, 60}, {100, 0}, "press 50 60\nmove 60 60\nrelease 60 60\nmove 80 60", one, 10},
      {0, {50, 60}, {100, 0}, "press 50 60\nmove 40 60\nrelease 40 60", none, 0},  // already at the start
      // Vertical, and a pad moved in both directions by one step.
      {0, {40, 20}, {0, 100}, "drag 40 20 40 50 3", three, 30},
      {Slider::kCentred, {60, 60}, {50, 50}, "drag 85 85 95 70 1", one, (10 << 7) | 35},
  };
  for (const Scripted& s : cases) RunScripted(s);
}

TEST_F(SliderTest, TheSecondThumbPushesTheMainThumbAheadOfIt) {
  const uint32_t range = Slider::kRange | Slider::kBoxed | Slider::kNoReset;
  const std::vector<int32_t> two{kCommand, kCommand}, three{kCommand, kCommand, kCommand};
  // After the first paint the main thumb keeps the thumb's width and a pixel
  // from the second: main 10 at x 60, second 0 at x 50.
  const Scripted cases[] = {
      {range, {50, 60}, {100, 0}, "drag 50 60 80 60 3", three, (30 << 9) | 40},
      {range, {50, 60}, {100, 0}, "drag 50 60 200 60 3", two, (90 << 9) | 100},
      // Vertical: 24 pixels apart; the main thumb starts at 24 (y 44).
      {Slider::kRange, {50, 20}, {0, 100}, "drag 50 20 50 50 3", three, (30 << 9) | 54},
  };
  for (const Scripted& s : cases) RunScripted(s);
  // Dragging the main thumb down to the second pushes the second ahead too.
  RunScripted({range, {50, 60}, {100, 0}, "drag 130 60 95 60 1", {kCommand}, (35 << 9) | 45}, (40 << 9) | 80);
}

TEST_F(SliderTest, ADoubleClickOnTheThumbResetsItAndNowhereElse) {
  const uint32_t centred = Slider::kCentred;
  const std::vector<int32_t> three(3, kCommand), four(4, kCommand);
  // Centred: the thumb starts at 50 (x 100); the drag leaves it at 80 (x 130).
  const Scripted cases[] = {
      {centred, {50, 60}, {100, 0}, "drag 100 60 130 60 3\ndblclick 130 60", four, 50},
      {centred, {50, 60}, {100, 0}, "drag 100 60 130 60 3\ndblclick 100 60", three, 80},
      {centred | Slider::kNoReset, {50, 60}, {100, 0}, "drag 100 60 130 60 3\ndblclick 130 60", three, 80},
  };
  for (const Scripted& s : cases) RunScripted(s);
}

TEST_F(SliderTest, OnlyTheLeftButtonAloneKeepsADragGoing) {
  struct Case {
    const char* held;
    std::function<void(platform::Window)> hold;
  };
  const Case cases[] = {
      {"shift", [](platform::Window) { platform::headless::KeyDown(0x10); }},
      {"right button", [](platform::Window w) { platform::headless::MouseDown(w, {70, 60}, platform::kWmRButtonDown); }},
  };
  for (const Case& c : cases) {
    platform::headless::Reset();
    Slider* slider = nullptr;
    TestDialog dialog([&](TestDialog& d) {
      slider = AddControl<Slider>(d.context, kThumb, Point{50, 60}, Size{100, 0}, 0u, PackPlacement(0, 17), "", 0,
                                  "A slider", kCommand);
    });
    platform::headless::SetScript("press 50 60\nmove 60 60");
    dialog.Run({
        [&] {  // with the key or button held the next move ends the drag
          c.hold(dialog.window);
          dialog.Move(70, 60);
        },
        [&] {
          EXPECT_EQ(slider->DragState(), Slider::Drag::None) << c.held;
          platform::headless::KeyUp(0x10);
          dialog.Release(70, 60, platform::kWmRButtonUp);
          dialog.Move(90, 60);  // the left button is still down
        },
    });
    EXPECT_EQ(dialog.notifications, std::vector<int32_t>{kCommand}) << c.held;
    EXPECT_EQ(slider->GetValue(), 10) << c.held;
  }
}

TEST_F(SliderTest, TheHintShowsWhileTheMouseIsOnTheThumb) {
  Slider* slider = nullptr;
  TestDialog dialog([&](TestDialog& d) {
    slider = AddControl<Slider>(d.context, kThumb, Point{50, 60}, Size{100, 0}, 0u, PackPlacement(0, 17), "", 0,
                                "A slider", kCommand);
  });
  std::vector<bool> shown;
  std::vector<std::function<void()>> steps;
  for (const Point p : {Point{54, 56}, Point{50, 80}, Point{55, 60}, Point{50, 60}}) {
    steps.push_back([&, p] { dialog.Move(p.x, p.y); });
    steps.push_back([&] { shown.push_back(dialog.context.hintOwner == slider); });
  }
  dialog.Run(steps);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));
}

// What a dialog shows, and what the same area shows in a picture composed
// here: the tile with `text` written at (x, y).
class SliderPictureTest : public SliderTest {
 protected:
  std::unique_ptr<Surface> Shot(const std::function<void(DialogContext&)>& create,
                                const std::function<void(TestDialog&)>& beforeShot = {}) {
    platform::headless::Reset();
    std::unique_ptr<Surface> shot;
    TestDialog dialog([&](TestDialog& d) { create(d.context); });
    dialog.Run({[&] {
      if (beforeShot) beforeShot(dialog);
      shot = dialog.Shown();
    }});
    return shot;
  }
  static std::unique_ptr<Surface> TileWithText(const Surface& like, int x, int y, const std::string& text) {
    auto expected = Surface::Create(like.Width(), like.Height());
    SkinBitmap tile(TestModule(), kBackgroundTileId);
    tile.FillTiled(*expected, expected->Bounds());
    expected->WriteText(x, y, text, DialogContext().normalFont, platform::Rgb(0, 0, 0));
    return expected;
  }
  static void ExpectSameIn(const Surface& shown, const Surface& expected, Rect area, const char* what) {
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        ASSERT_EQ(shown.GetPixel(x, y), expected.GetPixel(x, y)) << what << " at " << x << "," << y;
      }
    }
  }
};

TEST_F(SliderPictureTest, BoxedCentredSliderDrawsGrooveMarkersValueBoxThumbAndLabel) {
  const uint32_t style = Slider::kCentred | Slider::kBoxed;
  Slider* slider = nullptr;
  auto create = [&](DialogContext& context) {
    slider = AddControl<Slider>(context, kThumb, Point{60, 100}, Size{100, 0}, style, PackPlacement(-28, 7),
                                "Level", PackPlacement(25, 18), "A slider", kCommand);
    slider->SetValue(0);  // the thumb at the start, away from the markers
  };
  std::string valueText;
  Rect valueBox;
  std::unique_ptr<Surface> shot = Shot(create, [&](TestDialog&) {
    valueText = slider->XText();
    valueBox = slider->ValueBox();
  });
  ASSERT_NE(shot, nullptr);
  // The groove along the track, and the two marker pixels above its middle.
  EXPECT_EQ(shot->GetPixel(80, 99), kGrooveDark);
  EXPECT_EQ(shot->GetPixel(80, 100), kGrooveMiddle);
  EXPECT_EQ(shot->GetPixel(80, 101), kGrooveLight);
  EXPECT_EQ(shot->GetPixel(110, 98), kGrooveDark);
  EXPECT_EQ(shot->GetPixel(111, 98), kGrooveDark);
  // The value in its box left of the track, on a clean background.
  ASSERT_EQ(valueText, "-50");
  EXPECT_EQ(valueBox, (Rect{32, 95, 53, 104}));
  ExpectSameIn(*shot, *TileWithText(*shot, 32, 93, "-50"), valueBox, "value box");
  // The thumb keyed at the start of the track.
  SkinBitmap thumb(TestModule(), kThumb);
  for (int v = 0; v < thumb.Height(); ++v) {
    for (int u = 0; u < thumb.Width(); ++u) {
      const platform::Colour c = thumb.Pixels()->GetPixel(u, v);
      if (c == kSeeThrough) continue;
      EXPECT_EQ(shot->GetPixel(56 + u, 96 + v), c) << u << "," << v;
    }
  }
  // The label over its own background, as often as the slider is redrawn.
  const Rect label{85, 82, 120, 95};
  ExpectSameIn(*shot, *TileWithText(*shot, 85, 82, "Level"), label, "label");
  std::unique_ptr<Surface> again = Shot(create, [&](TestDialog&) {
    for (int i = 0; i < 3; ++i) slider->Redraw();
  });
  ExpectSameIn(*again, *shot, again->Bounds(), "after redraws");
}

TEST_F(SliderPictureTest, AGuidedPadDrawsItsGuideLinesToTheThumb) {
  std::unique_ptr<Surface> shot = Shot([&](DialogContext& context) {
    AddControl<Slider>(context, kThumb, Point{120, 100}, Size{0, 0}, Slider::kGuidedPad | Slider::kCentred,
                       PackPlacement(7, 14), "", 0, "A pad", kCommand);
  });
  ASSERT_NE(shot, nullptr);
  // Thumb at (145, 125): a line down from the far corner (95, 75), one across
  // from it, one down to the thumb and one across to it.
  const Point middles[] = {{95, 100}, {115, 75}, {145, 100}, {120, 125}};
  for (const Point& p : middles) EXPECT_EQ(shot->GetPixel(p.x, p.y), kGrooveMiddle) << p.x << "," << p.y;
  EXPECT_EQ(shot->GetPixel(94, 100), kGrooveDark);
  EXPECT_EQ(shot->GetPixel(120, 126), kGrooveLight);
}

TEST_F(SliderPictureTest, AHiddenSliderLeavesBackgroundWhereItWas) {
  std::unique_ptr<Surface> shot = Shot(
      [&](DialogContext& context) {
        AddControl<Slider>(context, kThumb, Point{60, 100}, Size{100, 0}, Slider::kCentred, PackPlacement(0, 17), "",
                           PackPlacement(5, 18), "A slider", kCommand);
      },
      [](TestDialog& dialog) { dialog.context.ControlAt(0)->SetShown(false); });
  ASSERT_NE(shot, nullptr);
  ExpectSameIn(*shot, *TileWithText(*shot, 0, 0, ""), {56, 83, 165, 106}, "hidden slider");
}

// Drawing onto surfaces of two widths: where both have pixels they agree, and
// the narrow one is never written outside its pixels (a slider reaching past
// the dialog's edge, digits placed out of sight, a control beyond the edge).
TEST_F(SliderTest, SlidersPartlyOutsideTheSurfaceAreClipped) {
  SkinBitmap tile(TestModule(), kBackgroundTileId);
  context_.background = &tile;
  auto draw = [&](int width) {
    auto screen = Surface::Create(width, 80);
    auto offscreen = Surface::Create(width, 80);
    context_.offscreen = offscreen.get();
    screen->Fill(screen->Bounds(), platform::Rgb(1, 2, 3));
    const uint32_t boxed = Slider::kCentred | Slider::kBoxed;
    AddControl<Slider>(context_, kThumb, Point{120, 40}, Size{100, 0}, boxed, PackPlacement(1000, 7), "Far",
                       PackPlacement(87, 18), "", kCommand)->Draw(*screen);
    AddControl<Slider>(context_, kThumb, Point{90, 40}, Size{0, 40}, Slider::kRange, PackPlacement(120, 0), "", 0,
                       "", kCommand)->Draw(*screen);
    AddControl<Slider>(context_, kThumb, Point{806, 351}, Size{50, 50}, Slider::kCentred, PackPlacement(86, 17),
                       "", PackPlacement(70, -18), "", kCommand)->Draw(*screen);
    context_.offscreen = nullptr;
    context_.DestroyControls();
    return screen;
  };
  std::unique_ptr<Surface> narrow = draw(150), wide = draw(400);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 150; ++x) {
      ASSERT_EQ(narrow->GetPixel(x, y), wide->GetPixel(x, y)) << x << "," << y;
    }
  }
  context_.background = nullptr;
}

}  // namespace
}  // namespace corvane::kit
