// The kit's test dialog, headless: scripted clicks and keys reach the kit's
// controls through the skin, the dialog ends with IDOK or IDCANCEL, and what
// it shows is checked pixel by pixel and pinned by the hash of its picture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "corvane/kit/control_rect.h"
#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/resources.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/test_support/pixel_buffers.h"
#include "showcase_controls.h"
#include "showcase_dialog.h"
#include "showcase_layout.h"

namespace corvane::showcase {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Surface;

// The picture after the scripted clicks below, pinned: FNV-1a 64 of the PNG
// file the script's "shot" writes, and of the picture's pixel rows.
constexpr uint64_t kScriptedPictureHash = 0x1270759cf1a16c76;
constexpr uint64_t kScriptedPixelsHash = 0xb096ef70cf85fbc5;

// Square A on, the second square hidden with the switch, the check box
// checked, the mouse left on the check box (its hint shows).
constexpr char kClicks[] =
    "move 30 30\n"
    "click 30 30\n"
    "click 150 30\n"
    "move 26 86\n"
    "click 26 86\n";

const platform::ResourceModule& Module() {
  static platform::ResourceModule module = platform::ResourceModule::Self();
  return module;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint64_t FileHash(const std::filesystem::path& path) {
  const std::string bytes = ReadFile(path);
  return test_support::Fnv1a64({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

uint64_t PixelsHash(const Surface& surface) {
  return test_support::Fnv1a64Rows(surface.Row(0), surface.Height(), surface.Width() * 3, surface.Stride());
}

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("showcase-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    platform::headless::Reset();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs the dialog with `script`; when the script is used up, `atEnd` sees
  // the dialog (its window, and what the screen shows) and may give more input.
  ShowcaseRun Run(const std::string& script,
                  std::function<void(platform::Window, const Surface&)> atEnd = nullptr) {
    platform::headless::SetScript(script);
    bool done = false;
    platform::headless::SetIdleHandler([&] {
      if (done || atEnd == nullptr) return false;
      done = true;
      const std::vector<platform::Window> open = platform::headless::OpenDialogs();
      if (open.empty()) return false;
      atEnd(open.front(), *platform::headless::Capture(open.front()));
      return true;
    });
    return RunShowcase(Module());
  }

  std::filesystem::path folder_;
};

TEST_F(ShowcaseTest, ScriptedClicksReachTheControlsAndTheKeysEndTheDialog) {
  struct Case {
    const char* what;
    std::string script;
    intptr_t result;
    std::vector<int32_t> notifications;
  };
  const std::vector<Case> cases = {
      {"clicks, then Enter", std::string(kClicks) + "key Enter\n", platform::kIdOk,
       {layout::kSquareACommand, layout::kHideCommand, layout::kCheckCommand}},
      {"Escape at once", "key Escape\n", platform::kIdCancel, {}},
      {"the green check", "click 310 160\n", platform::kIdOk, {layout::kOkCommand}},
      {"the Cancel button", "click 240 165\n", platform::kIdCancel, {layout::kCancelCommand}},
      // A press on a button that leaves it before the release does nothing.
      {"press, leave, release", "press 310 160\nmove 200 200\nrelease 200 200\nkey Escape\n",
       platform::kIdCancel, {}},
      // The hidden square takes no clicks; shown again it does.
      {"hidden square", "click 150 30\nclick 100 40\nclick 150 30\nclick 100 40\nkey Enter\n", platform::kIdOk,
       {layout::kHideCommand, layout::kHideCommand, layout::kSquareBCommand}},
      // The check box acts on the release over it.
      {"check box press only", "press 26 86\nmove 100 100\nrelease 100 100\nkey Enter\n", platform::kIdOk, {}},
  };
  for (const Case& c : cases) {
    platform::headless::Reset();
    const ShowcaseRun run = Run(c.script);
    EXPECT_EQ(run.result, c.result) << c.what;
    EXPECT_EQ(run.notifications, c.notifications) << c.what;
  }
}

TEST_F(ShowcaseTest, TheDialogShowsTheSkinAndTheControlsAsClicked) {
  std::unique_ptr<Surface> shown;
  Rect combo;
  const ShowcaseRun run = Run(kClicks, [&](platform::Window dialog, const Surface& screen) {
    shown = Surface::Create(screen.Width(), screen.Height());
    shown->CopyFrom(screen, {0, 0}, {0, 0}, {screen.Width(), screen.Height()});
    combo = kit::ControlRectInClient(dialog, layout::kComboId);
    platform::headless::Key(platform::kVkReturn);
  });
  ASSERT_EQ(run.result, platform::kIdOk);
  ASSERT_NE(shown, nullptr);

  // The drop-down list sits where the template puts it: 140, 14 dialog units
  // and 80 wide, at 6 x 13 base units (rounded as MapDialogRect rounds).
  EXPECT_EQ(combo.left, 210);
  EXPECT_EQ(combo.top, 23);
  EXPECT_EQ(combo.right, 330);

  kit::SkinBitmap tile(Module(), 117), strip(Module(), 128), check(Module(), 202);
  auto tileAt = [&](int x, int y) { return tile.Pixels()->GetPixel(x % tile.Width(), y % tile.Height()); };
  auto expectArea = [&](const Rect& area, const char* what, auto expected) {
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        ASSERT_EQ(shown->GetPixel(x, y), expected(x, y)) << what << " at " << x << "," << y;
      }
    }
  };
  // Paper between the controls, anchored at the client's origin.
  expectArea({0, 0, 10, 214}, "paper at the left", tileAt);
  expectArea({190, 60, 290, 130}, "paper in the middle", tileAt);
  // The second square, hidden: its area is paper again.
  expectArea(layout::kSquareB, "hidden square", tileAt);
  // The first square, switched on (inside its black frame).
  const Rect a = layout::kSquareA;
  expectArea({a.left + 1, a.top + 1, a.right - 1, a.bottom - 1}, "square", [](int, int) { return kSquareOn; });
  // The check box shows the strip's third cell (checked).
  const Point box = layout::kCheckBox;
  expectArea({box.x, box.y, box.x + 13, box.y + 13}, "check box",
             [&](int x, int y) { return strip.Pixels()->GetPixel(26 + x - box.x, y - box.y); });
  // The green check: the picture, with paper where it is white.
  const Point ok = layout::kOkButton;
  expectArea({ok.x, ok.y, ok.x + check.Width(), ok.y + check.Height()}, "green check", [&](int x, int y) {
    const Colour c = check.Pixels()->GetPixel(x - ok.x, y - ok.y);
    return c == kit::kSeeThrough ? tileAt(x, y) : c;
  });
  // The hint line shows the check box's hint: something other than paper.
  int inked = 0;
  for (int y = layout::kHintLine.top; y < layout::kHintLine.bottom; ++y) {
    for (int x = layout::kHintLine.left; x < layout::kHintLine.right; ++x) inked += shown->GetPixel(x, y) != tileAt(x, y);
  }
  EXPECT_GT(inked, 20);
}

// The program itself, as a user (or a replay script) runs it.
TEST_F(ShowcaseTest, TheProgramRunsAScriptAndItsPictureHasAFixedHash) {
  const std::filesystem::path script = folder_ / "script.txt";
  const std::filesystem::path picture = folder_ / "showcase.png";
  std::ofstream(script) << kClicks << "shot " << picture.string() << "\nkey Enter\n";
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
  EXPECT_EQ(output, "notify 10\nnotify 13\nnotify 12\nshowcase result ok\n");
  ASSERT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(FileHash(picture), kScriptedPictureHash) << std::hex << FileHash(picture);

  // The same picture in this process, from the dialog as the script leaves it.
  platform::headless::Reset();
  uint64_t pixels = 0;
  Run(kClicks, [&](platform::Window, const Surface& screen) {
    pixels = PixelsHash(screen);
    platform::headless::Key(platform::kVkReturn);
  });
  EXPECT_EQ(pixels, kScriptedPixelsHash) << std::hex << pixels;
}

}  // namespace
}  // namespace corvane::showcase
