// Mouse input as a dialog receives it: message numbers, key flags, client
// coordinates, double clicks within the system's time and distance, X buttons.
#include "ui_test_support.h"

namespace corvane::platform::test {
namespace {

std::vector<Received> MouseMessagesOf(const std::string& script) {
  std::vector<Received> received;
  FunctionHandler handler([&](Window, uint32_t message, uintptr_t wparam, intptr_t lparam) -> intptr_t {
    if (message >= kWmMouseFirst && message <= kWmXButtonDblClk) received.push_back({message, wparam, lparam});
    return 0;
  });
  headless::Reset();
  headless::SetScript(script);
  RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 200, 100).Bytes(), nullptr, handler);
  return received;
}

Received At(uint32_t message, uintptr_t keys, int x, int y) { return {message, keys, PackPoint(x, y)}; }

TEST(MouseInput, MessagesFlagsAndDoubleClicks) {
  const uintptr_t x1 = uintptr_t(kXButton1) << 16;
  const uintptr_t x2 = uintptr_t(kXButton2) << 16;
  struct Case {
    const char* script;
    std::vector<Received> expected;
  };
  const Case cases[] = {
      {"click 20 30", {At(kWmLButtonDown, kMkLButton, 20, 30), At(kWmLButtonUp, 0, 20, 30)}},
      {"dblclick 20 30",
       {At(kWmLButtonDown, kMkLButton, 20, 30), At(kWmLButtonUp, 0, 20, 30),
        At(kWmLButtonDblClk, kMkLButton, 20, 30), At(kWmLButtonUp, 0, 20, 30)}},
      // Two pixels apart and 500 ms still make a double click; three pixels or 501 ms do not.
      {"click 20 30\nwait 500\nclick 22 28",
       {At(kWmLButtonDown, kMkLButton, 20, 30), At(kWmLButtonUp, 0, 20, 30),
        At(kWmLButtonDblClk, kMkLButton, 22, 28), At(kWmLButtonUp, 0, 22, 28)}},
      {"click 20 30\nclick 23 30",
       {At(kWmLButtonDown, kMkLButton, 20, 30), At(kWmLButtonUp, 0, 20, 30),
        At(kWmLButtonDown, kMkLButton, 23, 30), At(kWmLButtonUp, 0, 23, 30)}},
      {"click 20 30\nwait 501\nclick 20 30",
       {At(kWmLButtonDown, kMkLButton, 20, 30), At(kWmLButtonUp, 0, 20, 30),
        At(kWmLButtonDown, kMkLButton, 20, 30), At(kWmLButtonUp, 0, 20, 30)}},
      // A third click after a double click is a plain press again.
      {"dblclick 5 5\nclick 5 5",
       {At(kWmLButtonDown, kMkLButton, 5, 5), At(kWmLButtonUp, 0, 5, 5), At(kWmLButtonDblClk, kMkLButton, 5, 5),
        At(kWmLButtonUp, 0, 5, 5), At(kWmLButtonDown, kMkLButton, 5, 5), At(kWmLButtonUp, 0, 5, 5)}},
      // A press of another button between two left clicks breaks the pair.
      {"click 5 5\nclick 5 5 right\nclick 5 5",
       {At(kWmLButtonDown, kMkLButton, 5, 5), At(kWmLButtonUp, 0, 5, 5), At(kWmRButtonDown, kMkRButton, 5, 5),
        At(kWmRButtonUp, 0, 5, 5), At(kWmLButtonDown, kMkLButton, 5, 5), At(kWmLButtonUp, 0, 5, 5)}},
      {"click 7 8 middle", {At(kWmMButtonDown, kMkMButton, 7, 8), At(kWmMButtonUp, 0, 7, 8)}},
      {"click 7 8 x1", {At(kWmXButtonDown, x1 | kMkXButton1, 7, 8), At(kWmXButtonUp, x1, 7, 8)}},
      {"click 7 8 x2", {At(kWmXButtonDown, x2 | kMkXButton2, 7, 8), At(kWmXButtonUp, x2, 7, 8)}},
      // Buttons held show in the flags of moves and of other buttons' messages.
      {"press 10 10\npress 10 10 right\nmove 12 11\nrelease 12 11\nrelease 12 11 right",
       {At(kWmLButtonDown, kMkLButton, 10, 10), At(kWmRButtonDown, kMkLButton | kMkRButton, 10, 10),
        At(kWmMouseMove, kMkLButton | kMkRButton, 12, 11), At(kWmLButtonUp, kMkRButton, 12, 11),
        At(kWmRButtonUp, 0, 12, 11)}},
      {"drag 0 0 8 4 4",
       {At(kWmLButtonDown, kMkLButton, 0, 0), At(kWmMouseMove, kMkLButton, 2, 1), At(kWmMouseMove, kMkLButton, 4, 2),
        At(kWmMouseMove, kMkLButton, 6, 3), At(kWmMouseMove, kMkLButton, 8, 4), At(kWmLButtonUp, 0, 8, 4)}},
      // Outside the dialog, and on its caption: nothing reaches the client.
      {"click -40 -5\nclick 10 -10", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MouseMessagesOf(c.script), c.expected) << c.script;
  }
}

// The cheap question before a peek: nothing waits, then a posted message,
// then mouse input; a message taken out leaves the queue empty again.
TEST(MouseInput, InputOrPostedMessagesWaitingSeesPostsAndInput) {
  std::vector<bool> answers;
  FunctionHandler handler([&](Window dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message != kWmInitDialog) return 0;
    Message taken;
    while (PeekWindowMessage(taken, nullptr, 0, 0, true)) {
    }
    answers.push_back(InputOrPostedMessagesWaiting());
    PostWindowMessage(dialog, kWmUser + 1, 0, 0);
    answers.push_back(InputOrPostedMessagesWaiting());
    PeekWindowMessage(taken, dialog, kWmUser + 1, kWmUser + 1, true);
    answers.push_back(InputOrPostedMessagesWaiting());
    headless::MouseMove(dialog, {5, 5});
    answers.push_back(InputOrPostedMessagesWaiting());
    EndDialog(dialog, 0);
    return 1;
  });
  headless::Reset();
  RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 200, 100).Bytes(), nullptr, handler);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
}

TEST(MouseInput, CursorFollowsTheDialogOrTheArrow) {
  ResourceModule self = ResourceModule::Self();
  Cursor hand = LoadCursorResource(self, 120);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(LoadCursorResource(self, 120), hand) << "one cursor per resource";
  EXPECT_EQ(LoadCursorResource(self, 121), nullptr);
  FunctionHandler handler([&](Window, uint32_t message, uintptr_t, intptr_t lparam) -> intptr_t {
    // The hand over the left half, the platform's arrow elsewhere.
    if (message == kWmMouseMove && PointX(lparam) < 100) SetCursor(hand);
    return 0;
  });
  headless::Reset();
  headless::SetScript("move 10 10\nmove 150 10\nmove 20 10");
  RunDialogFromTemplate(DialogBytes(kPopupCaptionCentred, 200, 100).Bytes(), nullptr, handler);
  std::vector<std::string> cursors;
  for (const std::string& line : headless::EventLog()) {
    if (line.starts_with("cursor ")) cursors.push_back(line);
  }
  EXPECT_EQ(cursors, (std::vector<std::string>{"cursor 120", "cursor arrow", "cursor 120"}));
}

}  // namespace
}  // namespace corvane::platform::test
