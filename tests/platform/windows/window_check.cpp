// Dialogs of the Windows build run for real: a dialog from the program's
// resources by name, its standard controls, its window surface, the queue's
// order and filters, a popup from an in-memory template nested in it, and the
// safety nets (a missing template, a handler that throws).
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "corvane/platform/resources.h"
#include "corvane/platform/window.h"
#include "check.h"

namespace corvane::platform_check {

using namespace corvane::platform;

namespace {

constexpr int kList = 1033, kEditableCombo = 1040, kEdit = 1036, kHiddenButton = 1034;
constexpr uint32_t kFirst = kWmUser + 1, kSecond = kWmUser + 2, kPeeked = kWmUser + 3,
                   kEndPopup = kWmUser + 5, kAnswer = kWmUser + 7, kFinish = kWmUser + 9;
constexpr uintptr_t kOrderTimer = 1000, kStuckTimer = 2;
constexpr Colour kRed = Rgb(255, 0, 0);

// The kit's popup: 28 bytes, style popup | border | modal frame, no controls.
std::vector<uint8_t> PopupTemplate() {
  std::vector<uint8_t> bytes(28, 0);
  bytes[0] = 0x80;
  bytes[2] = 0x80;
  bytes[3] = 0x80;
  return bytes;
}

Colour FaceColour() { return Colour(GetSysColor(COLOR_BTNFACE)); }

class PopupHandler final : public DialogHandler {
 public:
  Window popup = nullptr;
  Size surfaceSize;
  Rect client;

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t, intptr_t) override {
    if (message == kWmInitDialog) {
      popup = dialog;
      MoveWindow(dialog, 100, 100, 80, 60);  // made 0 by 0, sized like the kit's pickers
      client = GetClientRect(dialog);
      Surface& surface = BeginDraw(dialog);
      surfaceSize = {surface.Width(), surface.Height()};
      EndDraw(dialog);
      PostWindowMessage(dialog, kEndPopup, 0, 0);
      return 1;
    }
    if (message == kEndPopup) {
      EndDialog(dialog, 7);
      return 1;
    }
    return 0;
  }
};

class ThrowingHandler final : public DialogHandler {
 public:
  intptr_t HandleMessage(Window, uint32_t message, uintptr_t, intptr_t) override {
    if (message == kWmInitDialog) throw std::runtime_error("a handler that fails");
    return 0;
  }
};

class CheckDialog final : public DialogHandler {
 public:
  std::vector<uint32_t> order;  // the ordered messages as they arrived
  Rect firstPaintArea;
  Rect clientAfterResize;
  std::vector<Message> commands;
  intptr_t popupResult = 0;

  intptr_t HandleMessage(Window dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    switch (message) {
      case kWmInitDialog:
        CHECK(lparam == 77);
        CheckItems(dialog);
        CheckCombos(dialog);
        CheckWindowSurface(dialog);
        CheckPeek(dialog);
        // Posted messages come before painting, painting before a due timer.
        // A dialog is shown only once its queue first runs empty: show it now,
        // or the timer could come while there is nothing to paint yet.
        ShowWindow(dialog, true);
        SetTimer(dialog, kOrderTimer, 1);
        InvalidateRect(dialog, nullptr);
        PostWindowMessage(dialog, kFirst, 0, 0);
        PostWindowMessage(dialog, kSecond, 0, 0);
        SetTimer(dialog, kStuckTimer, 20000);
        return 1;
      case kFirst:
      case kSecond:
        order.push_back(message);
        return 1;
      case kWmPaint: {
        Rect area;
        Surface& surface = BeginPaint(dialog, area);
        if (firstPaintArea.IsEmpty()) {
          firstPaintArea = area;
          order.push_back(message);
        }
        surface.Fill(area, Rgb(0, 128, 0));
        EndPaint(dialog);
        return 1;
      }
      case kWmTimer:
        if (wparam == kOrderTimer) {
          KillTimer(dialog, kOrderTimer);
          order.push_back(message);
          WhileShown(dialog);
          PostWindowMessage(dialog, kFinish, 0, 0);
        } else if (wparam == kStuckTimer) {
          EndDialog(dialog, -2);
        }
        return 1;
      case kAnswer:
        return 1234;
      case kFinish:
        EndDialog(dialog, 42);
        return 1;
      case kWmCommand:
        commands.push_back({nullptr, message, wparam, lparam});
        return 1;
      default:
        return 0;
    }
  }

 private:
  void CheckItems(Window dialog) {
    Window list = GetDialogItem(dialog, kList);
    CHECK(list != nullptr && GetDialogItemId(list) == kList && GetParent(list) == dialog);
    CHECK(GetDialogItem(dialog, 9999) == nullptr);

    SetText(dialog, "Corvane platform check");
    CHECK(GetText(dialog) == "Corvane platform check");
    Window edit = GetDialogItem(dialog, kEdit);
    CHECK(GetText(edit).empty());
    SetText(edit, "hello");
    CHECK(GetText(edit) == "hello");
    ComboLimitText(edit, 7);
    CHECK(SendWindowMessage(edit, EM_GETLIMITTEXT, 0, 0) == 7);
    Window editable = GetDialogItem(dialog, kEditableCombo);
    ComboAddString(editable, "one");
    ComboLimitText(editable, 5);
    SetText(editable, "typed");
    CHECK(GetText(editable) == "typed");

    CHECK(SendWindowMessage(dialog, kAnswer, 0, 0) == 1234);  // the handler's result
    const Point origin = ClientToScreen(dialog, {0, 0});
    CHECK(GetWindowRect(dialog).Contains(origin));
    CHECK(ScreenToClient(dialog, origin) == (Point{0, 0}));
  }

  void CheckCombos(Window dialog) {
    Window list = GetDialogItem(dialog, kList);
    CHECK(ComboGetCount(list) == 0 && ComboGetCurSel(list) == -1);
    CHECK(ComboAddString(list, "Beta") == 0);
    CHECK(ComboAddString(list, "alpha") == 1);
    CHECK(ComboInsertString(list, 0, "Gamma") == 0);
    CHECK(ComboGetCount(list) == 3);
    struct Find {
      int startAfter;
      const char* text;
      int found;
    };
    for (const Find& f : {Find{-1, "ALPHA", 2}, Find{-1, "beta", 1}, Find{1, "gamma", 0},
                          Find{2, "alpha", 2}, Find{-1, "Alp", -1}, Find{-1, "", -1}}) {
      CHECK(ComboFindStringExact(list, f.startAfter, f.text) == f.found);
    }
    CHECK(ComboSetCurSel(list, 1) == 1 && ComboGetCurSel(list) == 1);
    CHECK(ComboGetItemText(list, 1) == "Beta");
    CHECK(ComboGetItemText(list, 3).empty() && ComboGetItemText(list, -1).empty());
    const std::string longText(300, 'x');
    CHECK(ComboAddString(list, longText) == 3 && ComboGetItemText(list, 3) == longText);
    CHECK(ComboDeleteString(list, 0) == 3 && ComboGetItemText(list, 0) == "Beta");
    CHECK(ComboDeleteString(list, 9) == -1);
    ComboSetCurSel(list, -1);
    CHECK(ComboGetCurSel(list) == -1);
    ComboResetContent(list);
    CHECK(ComboGetCount(list) == 0);
    // No such control: the failure value, never a crash.
    CHECK(ComboGetCount(nullptr) == -1);
    CHECK(ComboGetCurSel(GetDialogItem(dialog, 9999)) == -1);
    CHECK(ComboAddString(nullptr, "x") == -1);
  }

  // The surface is client-sized, starts in the dialog colour, nests, and is
  // resized in place when the window is, keeping what was drawn.
  void CheckWindowSurface(Window dialog) {
    const Rect client = GetClientRect(dialog);
    CHECK(client.left == 0 && client.top == 0 && client.Width() > 200 && client.Height() > 120);
    Surface& surface = BeginDraw(dialog);
    CHECK(surface.Width() == client.Width() && surface.Height() == client.Height());
    CHECK(surface.GetPixel(0, 0) == FaceColour() && surface.GetPixel(client.right - 1, client.bottom - 1) == FaceColour());
    Surface& nested = BeginDraw(dialog);
    CHECK(&nested == &surface);
    surface.Fill({0, 0, 10, 10}, kRed);
    EndDraw(dialog);
    EndDraw(dialog);
    EndDraw(dialog);  // one too many: ignored

    const Rect outer = GetWindowRect(dialog);
    MoveWindow(dialog, outer.left, outer.top, outer.Width() + 40, outer.Height() + 30);
    clientAfterResize = GetClientRect(dialog);
    CHECK(clientAfterResize.Width() == client.Width() + 40 && clientAfterResize.Height() == client.Height() + 30);
    CHECK(surface.Width() == clientAfterResize.Width() && surface.Height() == clientAfterResize.Height());
    CHECK(surface.GetPixel(5, 5) == kRed);
    CHECK(surface.GetPixel(clientAfterResize.right - 1, clientAfterResize.bottom - 1) == FaceColour());
    CHECK(&BeginDraw(dialog) == &surface);
    EndDraw(dialog);

    // Not one of our windows: drawing goes nowhere.
    Surface& nowhere = BeginDraw(GetDialogItem(dialog, kList));
    CHECK(nowhere.Width() == 0);
    EndDraw(GetDialogItem(dialog, kList));
  }

  // PeekMessage's filters: a window covers its children, a range picks the
  // mouse messages out of the queue past earlier ones.
  void CheckPeek(Window dialog) {
    Window list = GetDialogItem(dialog, kList);
    Window edit = GetDialogItem(dialog, kEdit);
    CHECK(PostWindowMessage(dialog, kPeeked, 5, 6));
    CHECK(PostWindowMessage(list, kWmMouseMove, kMkShift, PackPoint(3, -4)));
    Message m;
    CHECK(PeekWindowMessage(m, dialog, kWmMouseFirst, kWmKitMouseLast, true));
    CHECK(m.window == list && m.id == kWmMouseMove && m.wparam == kMkShift);
    CHECK(PointX(m.lparam) == 3 && PointY(m.lparam) == -4);
    CHECK(!PeekWindowMessage(m, dialog, kWmMouseFirst, kWmKitMouseLast, true));
    CHECK(!PeekWindowMessage(m, edit, kPeeked, kPeeked, false));  // not the edit's
    CHECK(PeekWindowMessage(m, dialog, kPeeked, kPeeked, false) && m.wparam == 5 && m.lparam == 6);
    CHECK(PeekWindowMessage(m, nullptr, kPeeked, kPeeked, true) && m.window == dialog);
    CHECK(!PeekWindowMessage(m, dialog, kPeeked, kPeeked, true));
    CHECK(!PeekWindowMessage(m, dialog, kWmKitNotify, kWmKitNotify, true));
    PostWindowMessage(dialog, kWmKitNotify, 2000, 0);
    CHECK(PeekWindowMessage(m, dialog, kWmKitNotify, kWmKitNotify, true) && m.wparam == 2000);
    CHECK(!PostWindowMessage(nullptr, kPeeked, 0, 0));
  }

  // Once the dialog is on the screen: visibility, the hidden button's click,
  // and a popup run from it.
  void WhileShown(Window dialog) {
    CHECK(IsWindowVisible(dialog));
    Window edit = GetDialogItem(dialog, kEdit);
    CHECK(IsWindowVisible(edit));
    ShowWindow(edit, false);
    CHECK(!IsWindowVisible(edit));
    ShowWindow(edit, true);
    CHECK(IsWindowVisible(edit));
    Window button = GetDialogItem(dialog, kHiddenButton);
    CHECK(!IsWindowVisible(button));

    // The click comes as BN_CLICKED, once (focus notices of the control that
    // lost the focus to the button may come with it).
    commands.clear();
    ClickButton(button);
    int clicks = 0;
    for (const Message& command : commands) {
      if (command.wparam == (uintptr_t(kButtonClicked) << 16 | kHiddenButton) && command.lparam == intptr_t(button)) ++clicks;
    }
    CHECK(clicks == 1);

    PopupHandler popupHandler;
    const std::vector<uint8_t> popup = PopupTemplate();
    popupResult = RunDialogFromTemplate(popup, dialog, popupHandler);
    CHECK(popupHandler.client.Width() > 0 && popupHandler.client.Height() > 0);
    CHECK(popupHandler.surfaceSize == (Size{popupHandler.client.Width(), popupHandler.client.Height()}));
    CHECK(!PostWindowMessage(popupHandler.popup, kFirst, 0, 0));  // it is gone
  }
};

}  // namespace

void CheckDialogs() {
  const ResourceModule self = ResourceModule::Self();
  CheckDialog handler;
  CHECK(RunDialog(self, "NO_SUCH_DIALOG", nullptr, handler) == -1);
  CHECK(RunDialogFromTemplate({}, nullptr, handler) == -1);
  ThrowingHandler thrower;
  CHECK(RunDialogFromTemplate(PopupTemplate(), nullptr, thrower) == -1);

  CHECK(RunDialog(self, "check", nullptr, handler, 77) == 42);  // names match without regard to case
  CHECK((handler.order == std::vector<uint32_t>{kFirst, kSecond, kWmPaint, kWmTimer}));
  CHECK(handler.firstPaintArea == handler.clientAfterResize);
  CHECK(handler.popupResult == 7);

  const Size screen = ScreenSize();
  CHECK(screen.width >= 640 && screen.height >= 480);
  CHECK(ArrowCursor() != nullptr);
  CHECK(LoadCursorResource(self, 120) != nullptr);
  CHECK(LoadCursorResource(self, 999) == nullptr);
}

}  // namespace corvane::platform_check
