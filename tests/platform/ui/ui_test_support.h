#pragma once
// What the windowing tests share: a dialog handler made of a function, a
// recorder of the messages a dialog receives, and a fresh headless service
// per test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "corvane/platform/ui_headless.h"
#include "corvane/platform/window.h"
#include "dialog_bytes.h"

namespace corvane::platform::test {

class FunctionHandler final : public DialogHandler {
 public:
  using Function = std::function<intptr_t(Window, uint32_t, uintptr_t, intptr_t)>;
  explicit FunctionHandler(Function function) : function_(std::move(function)) {}
  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    return function_(dialog, message, wparam, lparam);
  }

 private:
  Function function_;
};

struct Received {
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
  bool operator==(const Received&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Received& r) {
  return out << "{0x" << std::hex << r.message << ", 0x" << r.wparam << ", 0x" << r.lparam << std::dec << "}";
}

// Messages that only show that the service is alive (painting, the cursor,
// start and end) are left out unless asked for.
inline bool IsRoutine(uint32_t message) {
  return message == kWmPaint || message == kWmSetCursor || message == kWmInitDialog || message == 0x0002;
}

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
  void TearDown() override { headless::SetIdleHandler(nullptr); }
};

// A dialog with one item of each kind the platform draws: a drop-down list
// (1033), a hidden button (1034), an edit field (1036) and an editable combo
// box (2000).
inline std::vector<uint8_t> ControlsDialog() {
  constexpr uint32_t kVisibleTabStop = 0x10000000 | 0x00010000;
  return DialogBytes(kPopupCaptionCentred, 200, 120, "Controls")
      .Add({0x85, 1033, 10, 10, 100, 150, kVisibleTabStop | 0x00200000 | 0x0003})
      .Add({0x80, 1034, 0, 0, 6, 6, 0})
      .Add({0x81, 1036, 10, 40, 100, 12, kVisibleTabStop | 0x00800000 | 0x0080})
      .Add({0x85, 2000, 10, 60, 100, 80, kVisibleTabStop | 0x00200000 | 0x0002})
      .Bytes();
}

}  // namespace corvane::platform::test
