#pragma once
// A headless dialog for the control tests: a popup-template window of a given
// client size with a skin (the fixture's tile, a hint line), the controls a
// test creates in it, and the notifications it receives. Input comes as steps:
// each step runs when the dialog's loop is idle and may inject input (one
// press, one move...) or check what the previous step did; when the steps are
// used up the dialog is cancelled.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvane/kit/dialog_skin.h"
#include "corvane/kit/notification.h"
#include "corvane/kit/popup_template.h"
#include "corvane/platform/ui_headless.h"
#include "kit_test_support.h"

namespace corvane::kit {

class TestDialog : public platform::DialogHandler {
 public:
  static constexpr platform::Rect kHintLine{4, 220, 300, 236};
  // The client area is 320 x 240 (the window is its size plus the frame).
  TestDialog(std::function<void(TestDialog&)> create, SkinHost* host = nullptr)
      : skin(context, TestModule(), host), create_(std::move(create)) {}

  intptr_t HandleMessage(platform::Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    if (skin.DispatchMouse(dialog, message, wparam, lparam)) return 1;
    if (onMessage && onMessage(message, wparam, lparam)) return 1;
    switch (message) {
      case platform::kWmInitDialog: {
        window = dialog;
        const platform::Rect outer = platform::GetWindowRect(dialog);
        const platform::Rect client = platform::GetClientRect(dialog);
        platform::MoveWindow(dialog, 200, 150, outer.Width() - client.Width() + 320,
                             outer.Height() - client.Height() + 240);
        skin.Attach(dialog, kBackgroundTileId, kHandCursorId, &kHintLine);
        create_(*this);
        return 1;
      }
      case platform::kWmPaint:
        skin.BeginSkinPaint();
        skin.PaintSkin();
        skin.EndSkinPaint();
        return 1;
      case kNotifyMessage:
        notifications.push_back(int32_t(wparam));
        return 1;
      case platform::kWmTimer:
        timers.push_back(wparam);
        return 1;
      default:
        return 0;
    }
  }

  // Runs the dialog through the steps; returns how it ended.
  intptr_t Run(std::vector<std::function<void()>> steps) {
    size_t next = 0;
    platform::headless::SetIdleHandler([&, steps = std::move(steps)]() mutable {
      if (next >= steps.size()) return false;
      steps[next++]();
      return true;
    });
    return platform::RunDialogFromTemplate(PopupTemplate(), nullptr, *this);
  }

  // What the dialog shows now.
  std::unique_ptr<platform::Surface> Shown() const { return platform::headless::Capture(window); }

  // Input at client points of the dialog (routed to a popup that covers them).
  void Press(int x, int y, uint32_t button = platform::kWmLButtonDown) const {
    platform::headless::MouseDown(window, {x, y}, button);
  }
  void Release(int x, int y, uint32_t button = platform::kWmLButtonUp) const {
    platform::headless::MouseUp(window, {x, y}, button);
  }
  void Move(int x, int y) const { platform::headless::MouseMove(window, {x, y}); }

  DialogContext context;
  DialogSkin skin;
  platform::Window window = nullptr;
  std::vector<int32_t> notifications;
  std::vector<uintptr_t> timers;
  // Sees every message after the skin's dispatch; true: handled.
  std::function<bool(uint32_t, uintptr_t, intptr_t)> onMessage;

 private:
  std::function<void(TestDialog&)> create_;
};

}  // namespace corvane::kit
