// Modal dialogs, their loops and the order in which messages arrive.
#include <algorithm>

#include "corvane/platform/system.h"
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

constexpr uint32_t kFirst = kWmUser + 1;
constexpr uint32_t kSentInside = kWmUser + 2;

using ModalLoop = HeadlessTest;

TEST_F(ModalLoop, DeliversSentPostedInputPaintAndTimersInThatOrder) {
  std::vector<uint32_t> order;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      // Everything waits at once: a timer already due, input, a paint, a post.
      SetTimer(dialog, 5, 10);
      SleepMilliseconds(20);
      headless::MouseMove(dialog, {3, 4});
      PostWindowMessage(dialog, kFirst, 0, 0);
      return 1;
    }
    if (message == kWmSetCursor || message == 0x0002) return 0;
    order.push_back(message);
    if (message == kFirst) SendWindowMessage(dialog, kSentInside, 0, 0);
    if (message == kWmTimer && wparam == 5) EndDialog(dialog, 9);
    if (message == kWmPaint) {
      Rect area;
      BeginPaint(dialog, area);
      EndPaint(dialog);
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 50, 40).Bytes(), nullptr, handler), 9);
  std::vector<uint32_t> expected{kFirst, kSentInside, kWmMouseMove, kWmPaint, kWmTimer};
  EXPECT_EQ(order, expected);
}

TEST_F(ModalLoop, RunsATemplateResourceByNameWithItsControls) {
  ResourceModule self = ResourceModule::Self();
  Window combo = nullptr;
  Window hidden = nullptr;
  Rect dialogRect;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      combo = GetDialogItem(dialog, 1033);
      hidden = GetDialogItem(dialog, 1034);
      dialogRect = GetWindowRect(dialog);
      EndDialog(dialog, 1);
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(RunDialog(self, "main", nullptr, handler), 1);  // names match without regard to case
  EXPECT_NE(combo, nullptr);
  EXPECT_NE(hidden, nullptr);
  // 200 x 120 dialog units are 300 x 195 pixels of client area, centred on 1024 x 768.
  Rect client{dialogRect.left + 3, dialogRect.top + 22, dialogRect.right - 3, dialogRect.bottom - 3};
  EXPECT_EQ(client.Width(), 300);
  EXPECT_EQ(client.Height(), 195);
  EXPECT_EQ(dialogRect.left, (1024 - dialogRect.Width()) / 2);
  EXPECT_EQ(RunDialog(self, "MISSING", nullptr, handler), -1);
  EXPECT_EQ(RunDialogFromTemplate(std::vector<uint8_t>(10, 0), nullptr, handler), -1);
}

TEST_F(ModalLoop, NestedDialogDisablesItsOwnerAndReturnsItsOwnResult) {
  Window outer = nullptr;
  Window inner = nullptr;
  intptr_t innerResult = 0;
  std::vector<Window> openDuringInner;
  std::vector<Received> outerCursorNotes;
  FunctionHandler innerHandler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == kWmInitDialog) {
      inner = dialog;
      PostWindowMessage(dialog, kFirst, 0, 0);
      return 1;
    }
    if (message == kFirst) {
      openDuringInner = headless::OpenDialogs();
      headless::Click(outer, {50, 50});  // beside the small inner popup, on the disabled outer dialog
    }
    return 0;
  });
  FunctionHandler outerHandler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    if (message == kWmInitDialog) {
      outer = dialog;
      PostWindowMessage(dialog, kFirst, 0, 0);
      return 1;
    }
    if (message == kFirst) {
      innerResult = RunDialogFromTemplate(KitPopupTemplate(), dialog, innerHandler);
      EndDialog(dialog, 77);
    }
    if (message == kWmSetCursor && PointX(lparam) == kHitError) {
      outerCursorNotes.push_back({message, wparam, lparam});
      if (PointY(lparam) == int(kWmLButtonDown)) EndDialog(inner, 12);
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 200, 100).Bytes(), nullptr, outerHandler), 77);
  EXPECT_EQ(innerResult, 12);
  EXPECT_EQ(openDuringInner, (std::vector<Window>{outer, inner}));
  ASSERT_FALSE(outerCursorNotes.empty());
  // The press: HTERROR in the low word, the mouse message in the high word.
  EXPECT_EQ(outerCursorNotes.front().wparam, reinterpret_cast<uintptr_t>(outer));
  EXPECT_EQ(uint16_t(outerCursorNotes.front().lparam), uint16_t(kHitError));
}

// How the kit's pickers work: a popup from the 28-byte template, moved to
// screen coordinates beside a control, picks with a release inside, and is
// cancelled by the owner when the user clicks the disabled owner.
TEST_F(ModalLoop, KitPopupTakesClicksInsideAndTheOwnerCancelsItOnAClickOutside) {
  struct Pick {
    intptr_t result;
    Rect client;
    std::vector<Received> popupMouse;
  };
  auto run = [](const std::string& script) {
    Pick pick{};
    Window popup = nullptr;
    FunctionHandler popupHandler([&](Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
      if (message == kWmInitDialog) {
        popup = dialog;
        Point anchor = ClientToScreen(GetParent(dialog), {200, 150});
        MoveWindow(dialog, anchor.x - 104, anchor.y - 104, 104, 104);  // bottom-right corner at the anchor
        pick.client = GetClientRect(dialog);
        return 1;
      }
      if (message >= kWmMouseFirst && message <= kWmKitMouseLast) pick.popupMouse.push_back({message, wparam, lparam});
      if (message == kWmLButtonUp) EndDialog(dialog, PointY(lparam) << 16 | PointX(lparam));
      if (message == kWmCommand && (wparam & 0xFFFF) == kIdCancel) EndDialog(dialog, 0);
      return 0;
    });
    FunctionHandler ownerHandler([&](Window dialog, uint32_t message, uintptr_t, intptr_t lparam) -> intptr_t {
      if (message == kWmLButtonDown && PointX(lparam) > 250) {
        pick.result = RunDialogFromTemplate(KitPopupTemplate(), dialog, popupHandler);
        EndDialog(dialog, 0);
      }
      // What the filters' main dialog does with a click while a picker is open.
      if (message == kWmSetCursor && PointX(lparam) == kHitError &&
          (PointY(lparam) == int(kWmLButtonDown) || PointY(lparam) == int(kWmRButtonDown))) {
        SendWindowMessage(popup, kWmCommand, kIdCancel, 0);
        return 1;
      }
      return 0;
    });
    headless::Reset();
    headless::SetScript("press 260 10\n" + script);
    RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 200, 120).Bytes(), nullptr, ownerHandler);
    return pick;
  };
  // The popup's client area is its 104 x 104 less the 3-pixel modal frame on each side:
  // owner point (200 - 104 + 3, 150 - 104 + 3) = (99, 49) is its client origin.
  Pick inside = run("release 260 10\nclick 130 60");
  EXPECT_EQ(inside.client, (Rect{0, 0, 98, 98}));
  EXPECT_EQ(inside.result, 11 << 16 | 31);
  EXPECT_EQ(inside.popupMouse.front(), (Received{kWmLButtonDown, kMkLButton, PackPoint(31, 11)}));
  // The press that opened the popup is released over it: the popup gets that release.
  EXPECT_EQ(run("release 150 100").result, 51 << 16 | 51);
  EXPECT_EQ(run("release 260 10\nclick 20 20 right").result, 0);  // on the owner: cancelled
  EXPECT_EQ(run("release 260 10\nkey Escape").result, 0);
}

}  // namespace
}  // namespace corvane::platform::test
