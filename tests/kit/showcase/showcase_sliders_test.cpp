// The showcase's sliders and colour selectors, headless: pictures of their
// region with fixed hashes as painted, after scripted drags and a double
// click, with the colour popup open and after a colour was picked; and the
// notifications those posted. A failing hash prints the new value; look at
// the pictures the test leaves beside the showcase's other pictures
// (KIT_SHOWCASE_PICTURES/sliders-<state>.png) before updating it.
#include "showcase_sliders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvane/platform/ui_headless.h"
#include "corvane/test_support/pixel_buffers.h"
#include "showcase_dialog.h"
#include "showcase_layout.h"

namespace corvane::showcase {
namespace {

using platform::Point;
using platform::Rect;
using platform::Surface;

constexpr uint64_t kPaintedHash = 0x3016a2ffe54eab78;
constexpr uint64_t kMovedHash = 0x83c14c4156c134a3;
constexpr uint64_t kPopupHash = 0xa4527f372baabc5c;
constexpr uint64_t kPickedHash = 0xfcf0521570523103;

const Rect kRegion = layout::kSliderRegion;

Point At(int x, int y) { return {kRegion.left + x, kRegion.top + y}; }

// The hash of a part of a picture, which is also saved for looking at.
uint64_t RegionHash(const Surface& shown, const Rect& area, const std::string& state) {
  auto part = Surface::Create(area.Width(), area.Height());
  part->CopyFrom(shown, {area.left, area.top}, {0, 0}, {area.Width(), area.Height()});
  std::filesystem::create_directories(KIT_SHOWCASE_PICTURES);
  platform::headless::SavePng(*part, (std::filesystem::path(KIT_SHOWCASE_PICTURES) / ("sliders-" + state + ".png")).string());
  return test_support::Fnv1a64Rows(part->Row(0), part->Height(), part->Width() * 3, part->Stride());
}

class ShowcaseSlidersTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }

  // Runs the showcase: `script` first, then each step whenever its loop (or
  // an open popup's loop) is idle, then the dialog is cancelled.
  ShowcaseRun Run(const std::string& script, std::vector<std::function<void()>> steps) {
    platform::headless::SetScript(script);
    size_t next = 0;
    platform::headless::SetIdleHandler([&] {
      if (next >= steps.size()) return false;
      steps[next++]();
      return true;
    });
    ShowcaseRun run = RunShowcase(module_);
    platform::headless::SetIdleHandler({});
    return run;
  }

  static platform::Window Dialog() { return platform::headless::OpenDialogs().front(); }

  platform::ResourceModule module_ = platform::ResourceModule::Self();
};

TEST_F(ShowcaseSlidersTest, TheRegionAsPaintedHasAFixedPicture) {
  uint64_t painted = 0;
  Run("", {[&] { painted = RegionHash(*platform::headless::Capture(Dialog()), kRegion, "painted"); }});
  EXPECT_EQ(painted, kPaintedHash) << std::hex << painted;
}

TEST_F(ShowcaseSlidersTest, DragsADoubleClickAndAPickedColourGiveFixedPictures) {
  auto line = [](const char* verb, Point a, Point b, int steps) {
    return std::string(verb) + " " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) +
           " " + std::to_string(b.y) + " " + std::to_string(steps) + "\n";
  };
  std::string script;
  script += line("drag", At(92, 40), At(132, 40), 4);    // plain: 30 to 70 in four steps
  script += line("drag", At(87, 250), At(137, 250), 2);  // boxed range: second 25 to 75, pushing the main to 85
  script += "dblclick " + std::to_string(At(137, 160).x) + " " + std::to_string(At(137, 160).y) + "\n";  // boxed: 75 back to 50
  script += line("drag", At(234, 225), At(254, 205), 1);  // pad: (15, 35) to (35, 15)
  script += line("drag", At(324, 98), At(324, 118), 2);   // vertical range: second 10 to 30, main pushed to 54
  script += line("drag", At(302, 362), At(292, 342), 1);  // guided pad: (32, 40) to (22, 20)
  const Rect own = sliders::kSwatches[2].Offset(kRegion.left, kRegion.top);
  script += "click " + std::to_string(own.left + 5) + " " + std::to_string(own.top + 5) + "\n";

  uint64_t moved = 0, popup = 0, picked = 0;
  const ShowcaseRun run = Run(script, {
      [&] {  // in the popup's loop: the dialog behind it and the popup
        const std::vector<platform::Window> open = platform::headless::OpenDialogs();
        ASSERT_EQ(open.size(), 2u);
        moved = RegionHash(*platform::headless::Capture(open[0]), kRegion, "moved");
        std::unique_ptr<Surface> shown = platform::headless::Capture(open[1]);
        popup = RegionHash(*shown, shown->Bounds(), "popup");
        platform::headless::MouseDown(open[1], {30, 59});  // the "Picker" row
        platform::headless::MouseUp(open[1], {30, 59});
      },
      [&] { picked = RegionHash(*platform::headless::Capture(Dialog()), kRegion, "picked"); },
  });
  const int32_t plain = sliders::kFirstCommand, boxed = plain + 4, range = plain + 8, pad = plain + 15,
                columnRange = plain + 14, guided = plain + 17, ownSwatch = sliders::kColourCommand + 2;
  const std::vector<int32_t> expected = {plain, plain, plain, plain, range,       range,  boxed,
                                         pad,   columnRange, columnRange, guided, ownSwatch};
  EXPECT_EQ(run.notifications, expected);
  EXPECT_EQ(moved, kMovedHash) << std::hex << moved;
  EXPECT_EQ(popup, kPopupHash) << std::hex << popup;
  EXPECT_EQ(picked, kPickedHash) << std::hex << picked;
}

}  // namespace
}  // namespace corvane::showcase
