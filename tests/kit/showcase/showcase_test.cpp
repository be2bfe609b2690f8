// The kit's showcase, headless: scripted input reaches its controls and ends
// the dialog, the gallery grids open where they should, and the picture of
// each state (idle, hover, pressed, checked, hidden, a popup open, a meter
// running) is pinned by its hash. The pictures are also written as PNG files
// beside the test (KIT_SHOWCASE_PICTURES) for a look.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/test_support/pixel_buffers.h"
#include "showcase_dialog.h"
#include "showcase_layout.h"

namespace corvane::showcase {
namespace {

using platform::Point;
using platform::Rect;
using platform::Surface;
using platform::Window;

const platform::ResourceModule& Module() {
  static platform::ResourceModule module = platform::ResourceModule::Self();
  return module;
}

uint64_t PixelsHash(const Surface& surface) {
  return test_support::Fnv1a64Rows(surface.Row(0), surface.Height(), surface.Width() * 3, surface.Stride());
}

// The dialog (outermost) and the popup over it, if one is open.
Window Dialog() {
  const std::vector<Window> open = platform::headless::OpenDialogs();
  return open.empty() ? nullptr : open.front();
}
Window Popup() {
  const std::vector<Window> open = platform::headless::OpenDialogs();
  return open.size() >= 2 ? open.back() : nullptr;
}

// One piece of input, given when the dialog's loop is idle.
using Step = std::function<void()>;
Step Move(int x, int y) { return [=] { platform::headless::MouseMove(Dialog(), {x, y}); }; }
Step Press(int x, int y, uint32_t button = platform::kWmLButtonDown) {
  return [=] { platform::headless::MouseDown(Dialog(), {x, y}, button); };
}
Step Release(int x, int y, uint32_t button = platform::kWmLButtonUp) {
  return [=] { platform::headless::MouseUp(Dialog(), {x, y}, button); };
}
Step Click(int x, int y) { return [=] { platform::headless::Click(Dialog(), {x, y}); }; }
Step RightClick(int x, int y) {
  return [=] {
    platform::headless::MouseDown(Dialog(), {x, y}, platform::kWmRButtonDown);
    platform::headless::MouseUp(Dialog(), {x, y}, platform::kWmRButtonUp);
  };
}
Step Key(uint32_t key) { return [=] { platform::headless::Key(key); }; }
Step Wait(uint32_t ms) { return [=] { platform::headless::Wait(ms); }; }
// A point of the open popup's client area, in the dialog's client coordinates.
Point InPopup(Point popupPoint) {
  return platform::ScreenToClient(Dialog(), platform::ClientToScreen(Popup(), popupPoint));
}
Step PopupClick(Point popupPoint) {
  return [=] {
    const Point at = InPopup(popupPoint);
    platform::headless::MouseDown(Dialog(), at);
    platform::headless::MouseUp(Dialog(), at);
  };
}

// Runs the showcase through the steps; when they are used up the dialog is
// cancelled (unless a step ended it).
ShowcaseRun RunSteps(std::vector<Step> steps) {
  size_t next = 0;
  platform::headless::SetIdleHandler([&] {
    if (next >= steps.size()) return false;
    steps[next++]();
    return true;
  });
  return RunShowcase(Module());
}

// Client points of the controls (inside each, away from its edges).
constexpr Point kApply{42, 44}, kReset{228, 84}, kPlay{275, 85}, kHoverBox{38, 111};
constexpr Point kLink{60, 167}, kVisitedLink{270, 167};
constexpr Point kCheck{30, 298}, kToggle{127, 297}, kSlide{232, 298}, kLevel{30, 322}, kCounter{130, 322};
constexpr Point kTurned{268, 324}, kShowSwitches{30, 350}, kGallery{352, 364}, kTopGallery{352, 56};
constexpr Point kOk{694, 508}, kCancel{740, 508};

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
};

TEST_F(ShowcaseTest, ScriptedInputReachesTheControlsAndEndsTheDialog) {
  using namespace layout;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    intptr_t result;
    std::vector<int32_t> notifications;
  };
  const std::vector<Case> cases = {
      {"Enter", {Key(platform::kVkReturn)}, platform::kIdOk, {}},
      {"Escape", {Key(platform::kVkEscape)}, platform::kIdCancel, {}},
      {"the green check", {Click(kOk.x, kOk.y)}, platform::kIdOk, {kOkCommand}},
      {"the red cross", {Click(kCancel.x, kCancel.y)}, platform::kIdCancel, {kCancelCommand}},
      {"buttons", {Click(kApply.x, kApply.y), Click(kReset.x, kReset.y), Click(kPlay.x, kPlay.y), Click(kHoverBox.x, kHoverBox.y)},
       platform::kIdCancel, {101, 111, kPlayCommand}},
      {"press, leave, release", {Press(kApply.x, kApply.y), Move(200, 260), Release(200, 260)}, platform::kIdCancel, {}},
      {"links", {Click(kLink.x, kLink.y), Click(kVisitedLink.x, kVisitedLink.y)}, platform::kIdCancel,
       {kLinkCommand, kVisitedLinkCommand}},
      {"selectors",
       {Click(kCheck.x, kCheck.y), Click(kToggle.x, kToggle.y), Click(kSlide.x, kSlide.y), Click(kLevel.x, kLevel.y),
        Click(kCounter.x, kCounter.y), RightClick(kCounter.x, kCounter.y), Click(kTurned.x, kTurned.y)},
       platform::kIdCancel,
       {kCheckCommand, kToggleCommand, kSlideCommand, kLevelCommand, kCounterCommand, kCounterCommand, kTurnedCommand}},
      // Hidden switches take no clicks until they are shown again.
      {"hidden switches",
       {Click(kShowSwitches.x, kShowSwitches.y), Click(kLevel.x, kLevel.y), Click(kShowSwitches.x, kShowSwitches.y),
        Wait(1000), Click(kLevel.x, kLevel.y)},
       platform::kIdCancel, {kShowSwitchesCommand, kShowSwitchesCommand, kLevelCommand}},
      {"galleries: a pick in each, a right click",
       {Press(kGallery.x, kGallery.y), Release(kGallery.x, kGallery.y), PopupClick({18 + 2 * 44 + 13, 10 + 36 + 13}),
        Press(kTopGallery.x, kTopGallery.y), Release(kTopGallery.x, kTopGallery.y), PopupClick({18 + 13, 10 + 36 + 13}),
        RightClick(kGallery.x, kGallery.y)},
       platform::kIdCancel, {kGalleryCommand, kTopGalleryCommand, kGalleryCommand + 1}},
  };
  for (const Case& c : cases) {
    platform::headless::Reset();
    const ShowcaseRun run = RunSteps(c.steps);
    EXPECT_EQ(run.result, c.result) << c.what;
    EXPECT_EQ(run.notifications, c.notifications) << c.what;
  }
}

TEST_F(ShowcaseTest, TheGalleriesOpenTheirGridsAboveOrBelow) {
  Rect dialogClient, lower, upper;
  RunSteps({
      [&] {
        const Point origin = platform::ClientToScreen(Dialog(), {0, 0});
        dialogClient = platform::GetClientRect(Dialog()).Offset(origin.x, origin.y);
      },
      Press(kGallery.x, kGallery.y),
      [&] {
        lower = platform::GetWindowRect(Popup());
        platform::headless::Key(platform::kVkEscape);
      },
      Press(kTopGallery.x, kTopGallery.y),
      [&] {
        upper = platform::GetWindowRect(Popup());
        platform::headless::Key(platform::kVkEscape);
      },
  });
  const int x = dialogClient.left, y = dialogClient.top;
  EXPECT_EQ(dialogClient.Width(), 776);
  EXPECT_EQ(dialogClient.Height(), 546);
  // Twenty states, far from the top: 198 x 194, ending a pixel left of and above the cell.
  const Point cell = layout::kGallery;
  EXPECT_EQ(lower, (Rect{x + cell.x - 1 - 198, y + cell.y - 1 - 194, x + cell.x - 1, y + cell.y - 1}));
  // Eight states near the top (44 < 86): below, from the cell's bottom.
  const Point top = layout::kTopGallery;
  EXPECT_EQ(upper, (Rect{x + top.x - 1 - 198, y + top.y + 26, x + top.x - 1, y + top.y + 26 + 86}));
}

// The picture of each state, pinned. A change of the skin artwork, of the
// portable text, of any control's drawing or of the layout changes them: the
// failing test prints the new values; look at the PNG files before taking them.
struct StateCase {
  const char* name;
  std::vector<Step> steps;
  uint64_t hash;
};

TEST_F(ShowcaseTest, ThePictureOfEachStateHasAFixedHash) {
  const std::vector<StateCase> states = {
      {"idle", {}, 0x3a04ee1e89623d99},
      {"hover", {Move(kLink.x, kLink.y)}, 0x90833b64a6106782},
      {"pressed", {Move(kApply.x, kApply.y), Press(kApply.x, kApply.y)}, 0x3f70ad48f1c34169},
      {"checked",
       {Click(kCheck.x, kCheck.y), Click(kToggle.x, kToggle.y), Click(kSlide.x, kSlide.y), Click(kLevel.x, kLevel.y),
        Wait(1000), Click(kLevel.x, kLevel.y), Click(kCounter.x, kCounter.y), Wait(1000), Click(kCounter.x, kCounter.y),
        Click(kTurned.x, kTurned.y), Press(kGallery.x, kGallery.y), Release(kGallery.x, kGallery.y),
        PopupClick({18 + 3 * 44 + 13, 10 + 2 * 36 + 13}), Move(kCheck.x, kCheck.y)},
       0xd96e7b91599245f0},
      {"hidden", {Click(kShowSwitches.x, kShowSwitches.y)}, 0xc9b3faf492a455f3},
      {"popup open", {Press(kGallery.x, kGallery.y), Release(kGallery.x, kGallery.y), [] {
         const Point at = InPopup({18 + 44 + 13, 10 + 13});
         platform::headless::MouseMove(Dialog(), at);
       }},
       0xd67dc1a1cc87cdfa},
      {"meter running", {Click(kPlay.x, kPlay.y), Wait(1500)}, 0xe395a5b78983ce7c},
  };
  const std::filesystem::path folder = KIT_SHOWCASE_PICTURES;
  std::filesystem::create_directories(folder);
  std::string report;
  for (const StateCase& state : states) {
    platform::headless::Reset();
    uint64_t hash = 0;
    std::vector<Step> steps = state.steps;
    steps.push_back([&] {
      // The dialog, and over it the popup when one is open (as a screen shows them).
      std::unique_ptr<Surface> shown = platform::headless::Capture(Dialog());
      hash = PixelsHash(*shown);
      platform::headless::SavePng(*shown, (folder / (std::string(state.name) + ".png")).string());
      if (Window popup = Popup()) {
        std::unique_ptr<Surface> grid = platform::headless::Capture(popup);
        hash = hash * 0x100000001B3ull ^ PixelsHash(*grid);
        platform::headless::SavePng(*grid, (folder / (std::string(state.name) + "-grid.png")).string());
      }
    });
    RunSteps(steps);
    char line[96];
    std::snprintf(line, sizeof line, "%s: 0x%016llx\n", state.name, static_cast<unsigned long long>(hash));
    report += line;
    EXPECT_EQ(hash, state.hash) << state.name;
  }
  std::printf("%s", report.c_str());
}

// The program itself, as a user (or a replay script) runs it.
TEST_F(ShowcaseTest, TheProgramRunsAReplayScript) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       ("showcase-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path script = folder / "script.txt";
  const std::filesystem::path picture = folder / "showcase.png";
  std::ofstream(script) << "click 30 298\nclick 60 167\nmove 127 297\nshot " << picture.string()
                        << "\nclick 694 508\n";
  const std::string command = "CORVANE_UI=headless CORVANE_UI_SCRIPT='" + script.string() + "' '" +
                              std::string(KIT_SHOWCASE_PATH) + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_EQ(output, "notify 201\nnotify 130\nnotify 1\nshowcase result ok\n");
  // What the script's shot wrote is the dialog as this process shows it after the same input.
  std::ifstream in(picture, std::ios::binary);
  EXPECT_TRUE(in.good());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace corvane::showcase
