// The control base and the skin's mouse dispatch, on plain surfaces: the
// order controls see messages in, which control ends a dispatch, the hint
// line, and how hidden controls repaint.
#include "corvane/kit/control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corvane/kit/dialog_skin.h"
#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/resources.h"
#include "kit_test_support.h"

namespace corvane::kit {
namespace {

using platform::PackPoint;
using platform::Rect;
using platform::Surface;

// A control over a rectangle that logs what it is offered, shows its hint
// while the mouse is over it, and consumes what it is told to.
class Probe : public Control {
 public:
  Probe(DialogContext& context, Rect area, std::string hint, std::vector<std::string>& log,
        std::string name)
      : Control(context, hint), area(area), log_(log), name_(std::move(name)) {}

  bool HandleMouse(platform::Window, uint32_t message, uintptr_t, intptr_t lparam) override {
    log_.push_back(name_);
    const bool inside = HitTest(area.left, area.top, area.right - 1, area.bottom - 1, lparam);
    if (message == platform::kWmMouseMove) {
      ShowHint(inside);
      return consumeMoves && inside;
    }
    return consumeClicks && inside;
  }
  void Draw(Surface& surface) override {
    ++draws;
    if (!IsVisible()) {
      Context().background->FillTiled(surface, area);
      return;
    }
    surface.Fill(area, platform::Rgb(200, 30, 30));
  }

  Rect area;
  bool consumeClicks = false;
  bool consumeMoves = false;
  int draws = 0;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// A dialog's state without a window: a paint in progress holds `screen`.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_ = std::make_unique<DialogSkin>(context_, TestModule());  // no window is attached
    context_.instance = &TestModule();
    background_ = std::make_unique<SkinBitmap>(TestModule(), 117);
    context_.background = background_.get();
    screen_ = Surface::Create(200, 150);
    offscreen_ = Surface::Create(200, 150);
    context_.offscreen = offscreen_.get();
    context_.windowSurface = screen_.get();
    context_.hintRect = kHintLine;
  }

  Probe* Add(Rect area, std::string hint, std::string name) {
    return AddControl<Probe>(context_, area, std::move(hint), log_, std::move(name));
  }

  // What the hint line looks like when it shows `text` (empty: nothing).
  std::unique_ptr<Surface> ExpectedHintLine(const std::string& text) {
    auto expected = Surface::Create(200, 150);
    background_->FillTiled(*expected, kHintLine);
    if (!text.empty()) {
      expected->WriteText(kHintLine.left, kHintLine.top, text, context_.normalFont, platform::Rgb(0, 0, 0));
    }
    return expected;
  }
  static bool SameHintLine(const Surface& a, const Surface& b) {
    for (int y = kHintLine.top; y < kHintLine.bottom; ++y) {
      for (int x = kHintLine.left; x < kHintLine.right; ++x) {
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
      }
    }
    return true;
  }
  bool HintLineShows(const std::string& text) { return SameHintLine(*screen_, *ExpectedHintLine(text)); }

  static constexpr Rect kHintLine{5, 120, 195, 140};
  DialogContext context_;
  std::unique_ptr<DialogSkin> skin_;
  std::unique_ptr<SkinBitmap> background_;
  std::unique_ptr<Surface> screen_;
  std::unique_ptr<Surface> offscreen_;
  std::vector<std::string> log_;
};

TEST_F(ControlTest, ControlsRegisterInCreationOrderAndTheHundredAndFirstIsRefused) {
  std::vector<Probe*> created;
  for (int i = 0; i < kMaxControls; ++i) created.push_back(Add({0, 0, 1, 1}, "", std::to_string(i)));
  ASSERT_EQ(context_.ControlCount(), kMaxControls);
  for (int i = 0; i < kMaxControls; ++i) ASSERT_EQ(context_.ControlAt(i), created[size_t(i)]);
  EXPECT_EQ(Add({0, 0, 1, 1}, "", "extra"), nullptr);
  EXPECT_EQ(context_.ControlCount(), kMaxControls);
  EXPECT_EQ(context_.ControlAt(kMaxControls), nullptr);
  EXPECT_EQ(context_.ControlAt(-1), nullptr);
}

TEST_F(ControlTest, TheFirstControlThatConsumesEndsTheDispatch) {
  DialogSkin& skin = *skin_;
  Probe* first = Add({0, 0, 50, 50}, "", "first");
  Probe* disabled = Add({0, 0, 50, 50}, "", "disabled");
  Probe* second = Add({0, 0, 50, 50}, "", "second");
  Probe* third = Add({0, 0, 50, 50}, "", "third");
  disabled->SetEnabled(false);
  second->consumeClicks = true;
  third->consumeClicks = true;

  struct Case {
    const char* what;
    uint32_t message;
    intptr_t point;
    bool consumed;
    std::vector<std::string> offered;
  };
  const std::vector<Case> cases = {
      {"click consumed by the second", platform::kWmLButtonDown, PackPoint(10, 10), true, {"first", "second"}},
      {"click outside every control", platform::kWmLButtonDown, PackPoint(90, 90), false, {"first", "second", "third"}},
      {"move: nobody consumes", platform::kWmMouseMove, PackPoint(10, 10), false, {"first", "second", "third"}},
      {"middle double click", platform::kWmMButtonDblClk, PackPoint(10, 10), true, {"first", "second"}},
      {"X button: not a kit message", platform::kWmXButtonDown, PackPoint(10, 10), false, {}},
      {"key: not a mouse message", platform::kWmKeyDown, 0, false, {}},
  };
  for (const Case& c : cases) {
    log_.clear();
    EXPECT_EQ(skin.DispatchMouse(nullptr, c.message, 0, c.point), c.consumed) << c.what;
    EXPECT_EQ(log_, c.offered) << c.what;
    EXPECT_EQ(context_.windowSurface, screen_.get()) << c.what;  // the paint's surface is back
  }
  first->consumeClicks = true;  // now the first takes it: later ones never see it
  log_.clear();
  EXPECT_TRUE(skin.DispatchMouse(nullptr, platform::kWmLButtonUp, 0, PackPoint(1, 1)));
  EXPECT_EQ(log_, std::vector<std::string>{"first"});
}

TEST_F(ControlTest, ADialogWithoutControlsDispatchesNothing) {
  EXPECT_FALSE(skin_->DispatchMouse(nullptr, platform::kWmLButtonDown, 0, PackPoint(1, 1)));
}

TEST_F(ControlTest, AHiddenControlRepaintsItsAreaOnceUntilShownAgain) {
  Probe* probe = Add({10, 10, 40, 30}, "", "probe");
  probe->Redraw();
  EXPECT_EQ(probe->draws, 1);
  EXPECT_EQ(screen_->GetPixel(10, 10), platform::Rgb(200, 30, 30));

  probe->SetShown(false);
  EXPECT_EQ(probe->draws, 2);
  EXPECT_TRUE(probe->IsErased());
  EXPECT_FALSE(probe->IsEnabled());
  for (int y = 10; y < 30; ++y) {
    for (int x = 10; x < 40; ++x) ASSERT_EQ(screen_->GetPixel(x, y), background_->Pixels()->GetPixel(x, y));
  }
  probe->Redraw();
  probe->SetShown(false);
  EXPECT_EQ(probe->draws, 2);  // erased: nothing more while it stays hidden

  probe->SetShown(true);
  EXPECT_EQ(probe->draws, 3);
  EXPECT_TRUE(probe->IsVisible() && probe->IsEnabled() && !probe->IsErased());
  EXPECT_EQ(screen_->GetPixel(39, 29), platform::Rgb(200, 30, 30));
}

TEST_F(ControlTest, WithoutAnySurfaceRedrawDrawsNothing) {
  context_.windowSurface = nullptr;  // no paint, no dispatch, no window
  Probe* probe = Add({10, 10, 40, 30}, "hint", "probe");
  probe->Redraw();
  probe->ShowHint(true);
  EXPECT_EQ(probe->draws, 0);
  EXPECT_TRUE(probe->IsHintShown());
}

TEST_F(ControlTest, HintLineFollowsTheMouseWhateverTheCreationOrder) {
  screen_->Fill(screen_->Bounds(), platform::Rgb(1, 2, 3));
  Probe* first = Add({0, 0, 40, 40}, "First hint", "first");
  Probe* linked = Add({50, 0, 90, 40}, "Link hint", "linked");
  linked->consumeMoves = true;  // like a link: later controls do not see moves over it
  Add({100, 0, 140, 40}, "", "silent");
  Probe* last = Add({150, 0, 190, 40}, "Last hint", "last");

  // The font draws, so the checks below can tell the hints apart.
  ASSERT_FALSE(SameHintLine(*ExpectedHintLine("First hint"), *ExpectedHintLine("Last hint")));
  ASSERT_FALSE(SameHintLine(*ExpectedHintLine("First hint"), *ExpectedHintLine("")));

  // The mouse over a control with an empty hint leaves the line alone.
  skin_->DispatchMouse(nullptr, platform::kWmMouseMove, 0, PackPoint(120, 10));
  EXPECT_EQ(screen_->GetPixel(kHintLine.left, kHintLine.top), platform::Rgb(1, 2, 3));

  struct Step {
    int x;
    const char* shows;
  };
  const Step steps[] = {
      {10, "First hint"},
      {170, "Last hint"},   // the first hides, then the last shows
      {10, "First hint"},   // the first shows, then the last hides: the first's stays
      {70, "Link hint"},    // consumed: the last is not offered the move
      {170, "Last hint"},
      {70, "Link hint"},
      {120, ""},            // over the silent one: no hint
      {170, "Last hint"},   // the last was displaced before, so it shows again
      {195, ""},            // nowhere
  };
  for (const Step& step : steps) {
    skin_->DispatchMouse(nullptr, platform::kWmMouseMove, 0, PackPoint(step.x, 10));
    EXPECT_TRUE(HintLineShows(step.shows)) << "at x " << step.x << ": " << step.shows;
    const std::string shown = context_.hintOwner != nullptr ? context_.hintOwner->Hint() : "";
    EXPECT_EQ(shown, step.shows) << "at x " << step.x;
  }
  EXPECT_FALSE(first->IsHintShown());
  EXPECT_FALSE(linked->IsHintShown());
  EXPECT_FALSE(last->IsHintShown());
}

TEST_F(ControlTest, HintsAreCutToSeventyNineCharacters) {
  Probe* probe = Add({0, 0, 1, 1}, std::string(100, 'h'), "probe");
  EXPECT_EQ(probe->Hint(), std::string(79, 'h'));
}

// A new hint shows at once when its control owns the line, and waits for the
// mouse otherwise.
TEST_F(ControlTest, ReplacedHintShowsAtOnceOnlyWhileOnDisplay) {
  screen_->Fill(screen_->Bounds(), platform::Rgb(1, 2, 3));
  Probe* pattern = Add({0, 0, 40, 40}, "Old name", "pattern");
  Probe* other = Add({50, 0, 90, 40}, "Other", "other");
  skin_->DispatchMouse(nullptr, platform::kWmMouseMove, 0, PackPoint(10, 10));
  pattern->SetHint("New name");
  EXPECT_TRUE(HintLineShows("New name"));
  EXPECT_EQ(context_.hintOwner, pattern);

  skin_->DispatchMouse(nullptr, platform::kWmMouseMove, 0, PackPoint(70, 10));
  pattern->SetHint("Third name");
  EXPECT_TRUE(HintLineShows("Other"));
  EXPECT_EQ(context_.hintOwner, other);
  EXPECT_EQ(pattern->Hint(), "Third name");

  pattern->SetHint(std::string(100, 'n'));
  EXPECT_EQ(pattern->Hint(), std::string(79, 'n'));
}

TEST(HitTestTest, IncludesAllFourEdges) {
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{10, 20, true}, {30, 40, true}, {10, 40, true}, {20, 30, true},  {9, 30, false},
                        {31, 30, false}, {20, 19, false}, {20, 41, false}, {-1, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Control::HitTest(10, 20, 30, 40, platform::PackPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace corvane::kit
