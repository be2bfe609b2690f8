// The dialog skin in a real (headless) dialog: what creating a skin writes,
// painting the background and the controls, a mouse dispatch nested in a
// paint, and the notification message.
#include "corvane/kit/dialog_skin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvane/kit/control.h"
#include "corvane/kit/notification.h"
#include "corvane/kit/popup_template.h"
#include "corvane/kit/skin_bitmap.h"
#include "corvane/platform/module.h"
#include "corvane/platform/registry.h"
#include "corvane/platform/ui_headless.h"
#include "kit_test_support.h"
#include "registry_test_support.h"

namespace corvane::kit {
namespace {

using platform::PackPoint;
using platform::Rect;
using platform::Surface;
using platform::Window;

// Records each SetDialogSkin argument in call order and counts preview-clock clears. A skin that
// links itself on creation and unlinks on destruction leaves {skin, nullptr} in links, and
// previewClears can be compared with the number of paints.
class FakeHost : public SkinHost {
 public:
  void SetDialogSkin(DialogSkin* skin) override { links.push_back(skin); }
  void ClearPreviewStartTime() override { ++previewClears; }
  std::vector<DialogSkin*> links;
  int previewClears = 0;
};

// Each test gets its own registry file and a fresh headless back-end.
class DialogSkinTest : public TemporaryRegistry {
 protected:
  void SetUp() override {
    TemporaryRegistry::SetUp();
    platform::headless::Reset();
  }

  // Returns false when either the key or the value cannot be read (any nonzero status), so a
  // missing key and a missing value look alike; `value` is filled only on success.
  static bool PluginsDirIsWritten(std::string* value = nullptr) {
    platform::RegistryKey key;
    if (key.Open(platform::RegistryRoot::LocalMachine, kCorvaneKeyPath, platform::RegistryAccess::Read) != 0) {
      return false;
    }
    platform::RegistryValue stored;
    if (key.Read(kPluginsDirValue, stored) != 0) return false;
    if (value != nullptr) *value = stored.Text();
    return true;
  }
};

TEST_F(DialogSkinTest, OnlyASkinWithAHostWritesThePluginsFolder) {
  struct Case {
    const char* dialog;
    bool withHost;
  };
  const Case cases[] = {{"filter's main dialog", true}, {"save dialog", false}, {"installer", false}};
  for (const Case& c : cases) {
    // Deleting the registry file each round keeps a value written by an earlier case from
    // satisfying a later case that expects none.
    std::filesystem::remove(path_);
    FakeHost host;
    DialogContext context;
    {
      DialogSkin skin(context, TestModule(), c.withHost ? &host : nullptr);
      EXPECT_EQ(context.host, c.withHost ? &host : nullptr) << c.dialog;
      // Written at creation: a dialog cancelled right away has left it already.
      std::string folder;
      EXPECT_EQ(PluginsDirIsWritten(&folder), c.withHost) << c.dialog;
      // The running module's folder with its final separator.
      const std::string module = platform::ModuleFilePath();
      // Cutting after the last '/' keeps the separator, e.g. "/opt/app/mod.so" gives "/opt/app/";
      // with no '/' at all, npos + 1 wraps to 0 and the expectation becomes empty.
      if (c.withHost) EXPECT_EQ(folder, module.substr(0, module.find_last_of('/') + 1));
    }
    // The first entry is taken from the host itself because the skin is gone by now; the check is
    // that exactly one nullptr follows it.
    const std::vector<DialogSkin*> expectedLinks = c.withHost ? std::vector<DialogSkin*>{host.links.front(), nullptr}
                                                              : std::vector<DialogSkin*>{};
    EXPECT_EQ(host.links, expectedLinks) << c.dialog;
    EXPECT_EQ(context.host, nullptr) << c.dialog;
  }
}

TEST(PopupTemplateTest, IsTwentyEightZeroBytesAroundThePopupStyle) {
  const std::span<const uint8_t> bytes = PopupTemplate();
  ASSERT_EQ(bytes.size(), 28u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.data()) % 4, 0u);
  const uint8_t style[] = {0x80, 0x00, 0x80, 0x80};  // 0x80800080, little-endian
  for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], i < 4 ? style[i] : 0) << i;
}

// A control that paints a square, and which a test can make do something in
// the middle of its drawing or its mouse handling.
class Square : public Control {
 public:
  // The command set here is what PostCommand sends on a click; a later test shows that command 0
  // sends nothing.
  Square(DialogContext& context, Rect area, int32_t command) : Control(context, "A square"), area(area) {
    SetCommand(command);
  }
  // Only a left press consumes. The area's right and bottom are exclusive but HitTest includes all
  // four edges, hence the -1: {30, 20, 50, 40} tests x 30..49 and y 20..39.
  bool HandleMouse(Window, uint32_t message, uintptr_t, intptr_t lparam) override {
    if (message != platform::kWmLButtonDown) return false;
    if (!HitTest(area.left, area.top, area.right - 1, area.bottom - 1, lparam)) return false;
    PostCommand();
    return true;
  }
  // duringDraw runs after the square is filled, so a test can act while a paint is still drawing.
  void Draw(Surface& surface) override {
    surface.Fill(area, platform::Rgb(20, 160, 60));
    if (duringDraw) duringDraw();
  }
  Rect area;
  std::function<void()> duringDraw;
};

// A popup dialog from the kit's template, sized by the test, with a skin
// attached to the fixture's tile and a hint line; the handler paints with
// the skin and records the notifications.
class SkinnedPopup : public platform::DialogHandler {
 public:
  // `context` is declared before `skin`, so it is built first and the skin is handed a constructed
  // context; swapping the two members would break that.
  SkinnedPopup(SkinHost* host, std::function<void(SkinnedPopup&)> onReady)
      : skin(context, TestModule(), host), onReady_(std::move(onReady)) {}

  // Every message is offered to the skin first. Non-mouse messages are not consumed, so init,
  // paint and notification messages fall through to the branches below.
  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    if (skin.DispatchMouse(dialog, message, wparam, lparam)) return 1;
    if (message == platform::kWmInitDialog) {
      window = dialog;
      platform::MoveWindow(dialog, 100, 100, 120, 90);
      const Rect hint{4, 70, 116, 86};
      skin.Attach(dialog, kBackgroundTileId, kHandCursorId, &hint);
      onReady_(*this);
      return 1;
    }
    if (message == platform::kWmPaint) {
      ++paints;
      // The headless clock is read around BeginSkinPaint; a test expects it to have advanced by at
      // least 50.
      const uint32_t before = platform::headless::Now();
      Surface& surface = skin.BeginSkinPaint();
      paintWaited = platform::headless::Now() - before;
      paintSurface = &surface;
      skin.PaintSkin();
      // The surface is read after PaintSkin and again after EndSkinPaint. The first must still be
      // the paint's surface even after a nested dispatch, and the second must be null.
      surfaceAfterPaintSkin = context.windowSurface;
      skin.EndSkinPaint();
      surfaceAfterPaint = context.windowSurface;
      return 1;
    }
    if (message == kNotifyMessage) {
      // wparam is the posted command and lparam its argument.
      notifications.push_back({int32_t(wparam), lparam});
      return 1;
    }
    return 0;
  }

  intptr_t Run() { return platform::RunDialogFromTemplate(PopupTemplate(), nullptr, *this); }

  DialogContext context;
  DialogSkin skin;
  Window window = nullptr;
  int paints = 0;
  uint32_t paintWaited = 0;
  Surface* paintSurface = nullptr;
  Surface* surfaceAfterPaintSkin = nullptr;
  // It starts non-null, so a nullptr result proves that a paint reached EndSkinPaint and that
  // EndSkinPaint cleared the surface.
  Surface* surfaceAfterPaint = reinterpret_cast<Surface*>(1);
  std::vector<std::pair<int32_t, intptr_t>> notifications;

 private:
  std::function<void(SkinnedPopup&)> onReady_;
};

TEST_F(DialogSkinTest, PaintTilesTheBackgroundFromTheOriginAndDrawsTheControls) {
  FakeHost host;
  Square* square = nullptr;
  std::unique_ptr<Surface> shown;
  SkinnedPopup popup(&host, [&](SkinnedPopup& p) { square = AddControl<Square>(p.context, Rect{30, 20, 50, 40}, 7); });
  platform::headless::SetIdleHandler([&] {
    shown = platform::headless::Capture(popup.window);
    return false;  // then the loop cancels the dialog
  });
  EXPECT_EQ(popup.Run(), platform::kIdCancel);
  ASSERT_NE(shown, nullptr);
  ASSERT_GE(popup.paints, 1);
  EXPECT_GE(popup.paintWaited, 50u);
  // Each paint clears the host's preview start time exactly once.
  EXPECT_EQ(host.previewClears, popup.paints);
  EXPECT_EQ(popup.surfaceAfterPaint, nullptr);

  SkinBitmap tile(TestModule(), kBackgroundTileId);
  ASSERT_GT(shown->Width(), 40);
  ASSERT_GT(shown->Height(), 30);
  for (int y = 0; y < shown->Height(); ++y) {
    for (int x = 0; x < shown->Width(); ++x) {
      const bool inSquare = square->area.Contains({x, y});
      // The tile is laid from the client origin, so pixel (60, 90) must match tile pixel (60 % 57,
      // 90 % 82) = (3, 8).
      const platform::Colour expected = inSquare ? platform::Rgb(20, 160, 60) : tile.Pixels()->GetPixel(x % 57, y % 82);
      ASSERT_EQ(shown->GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(DialogSkinTest, ADispatchNestedInAPaintGivesThePaintItsSurfaceBack) {
  int nested = 0;
  SkinnedPopup popup(nullptr, [&](SkinnedPopup& p) {
    Square* square = AddControl<Square>(p.context, Rect{30, 20, 50, 40}, 7);
    // Only the first draw dispatches, because nested++ == 0 fails afterwards; later paints draw
    // without recursing.
    square->duringDraw = [&] {
      // A preview pass looks for mouse input while the paint draws it.
      if (nested++ == 0) p.skin.DispatchMouse(p.window, platform::kWmMouseMove, 0, PackPoint(1, 1));
    };
  });
  platform::headless::SetIdleHandler([] { return false; });
  popup.Run();
  ASSERT_GE(nested, 1);
  // Equal means the dispatch nested inside PaintSkin put the paint's surface back before
  // returning.
  EXPECT_EQ(popup.surfaceAfterPaintSkin, popup.paintSurface);
  EXPECT_EQ(popup.surfaceAfterPaint, nullptr);
}

TEST_F(DialogSkinTest, ActingControlsPostTheirCommandAndCommandZeroPostsNothing) {
  SkinnedPopup popup(nullptr, [&](SkinnedPopup& p) {
    AddControl<Square>(p.context, Rect{10, 10, 30, 30}, 0);
    AddControl<Square>(p.context, Rect{40, 10, 60, 30}, 2001);
  });
  int idle = 0;
  // The first idle call clicks both squares and returns true to keep the dialog running; the next
  // call returns false, which cancels the dialog after the clicks have been handled.
  platform::headless::SetIdleHandler([&] {
    if (idle++ > 0) return false;
    platform::headless::Click(popup.window, {15, 15});  // command 0: consumed, silent
    platform::headless::Click(popup.window, {45, 15});
    return true;
  });
  popup.Run();
  // Only the second square posts. The command-0 square still consumes its click but sends no
  // notification.
  const std::vector<std::pair<int32_t, intptr_t>> expected = {{2001, 0}};
  EXPECT_EQ(popup.notifications, expected);
}

}  // namespace
}  // namespace corvane::kit
