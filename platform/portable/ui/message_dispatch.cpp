/*
 * Drives the message queue behind modal dialogs. DeliverOne takes at most one item per call in
 * fixed priority: a posted message, then raw input, then a paint for the topmost dialog needing
 * one, then the earliest due timer. RunModalLoop repeats DeliverOne until its dialog ends or
 * vanishes, and when nothing waits IdleStep either sleeps until the next timer (with a screen) or
 * lets the headless driver act, cancelling the innermost dialog when that has nothing left. SendTo
 * is the single delivery point: controls go to their StandardControl, dialogs to their handler,
 * with default processing when the handler returns 0.
 */
#include "portable/ui/message_dispatch.h"

#include <algorithm>

#include "portable/ui/controls/standard_control.h"
#include "portable/ui/cursors.h"
#include "portable/ui/event_log.h"
#include "portable/ui/headless_driver.h"
#include "portable/ui/input_routing.h"
#include "portable/ui/painting.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"
#include "portable/ui/win32_styles.h"

namespace corvane::platform::portable {
namespace {

// Caps each screen wait, so the loop wakes at least every 250 ms even with no timers.
constexpr uint32_t kSdlWaitLimit = 250;

// Relies on every mouse message number lying contiguously between kWmMouseFirst and
// kWmXButtonDblClk.
bool IsMouseMessage(uint32_t message) { return message >= kWmMouseFirst && message <= kWmXButtonDblClk; }

void DefaultDialogProcessing(WindowObject& dialog, uint32_t message, intptr_t lparam) {
  switch (message) {
    case kWmPaint: {
      Rect area;
      // A declined WM_PAINT still goes through BeginPaint and EndPaint with nothing drawn by the
      // handler.
      BeginPaint(dialog.handle, area);
      EndPaint(dialog.handle);
      break;
    }
    case kWmClose:
      // Closing is treated like Escape: the dialog gets a Cancel command.
      SendTo(dialog.handle, kWmCommand, kIdCancel, 0);
      break;
    case kWmSetCursor:
      // The hit code is the signed low word of lparam; only client hits reset to the arrow, which
      // DeliverInput may then replace with the text cursor.
      if (int16_t(uint16_t(uintptr_t(lparam))) == kHitClient) SetCursor(ArrowCursor());
      break;
    default:
      break;
  }
}

intptr_t SendToControl(WindowObject& window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  StandardControl* control = window.control.get();
  if (control == nullptr) return 0;
  // Mouse messages reach the control with the client point unpacked from lparam and always answer
  // 0.
  if (IsMouseMessage(message)) {
    control->OnMouse(message, wparam, {PointX(lparam), PointY(lparam)});
    return 0;
  }
  if (message == kWmKeyDown) {
    control->OnKeyDown(uint32_t(wparam));
    return 0;
  }
  if (message == kWmChar) {
    control->OnChar(uint8_t(wparam));
    return 0;
  }
  // Everything but mouse, key-down and char messages goes to OnMessage, whose result is returned;
  // key-up reaches it too.
  return control->OnMessage(message, wparam, lparam);
}

// The dialog manager's keys: Enter, Escape, Tab and F1 belong to the dialog
// unless the focused control has a list open.
bool HandleDialogKey(WindowObject& dialog, WindowObject* focus, uint32_t message, uint32_t code) {
  // A control that wants dialog keys (a list open) gets Enter, Escape, Tab and F1 itself.
  if (focus != nullptr && focus->control != nullptr && focus->control->WantsDialogKeys()) return false;
  // The characters that follow Enter, Escape and Tab are swallowed as well, so a control never
  // receives them as text.
  if (message == kWmChar) return code == '\r' || code == 0x1B || code == '\t';
  if (message != kWmKeyDown) return false;
  switch (code) {
    case kVkReturn:
      SendTo(dialog.handle, kWmCommand, uintptr_t(DefaultCommandId(dialog)), 0);
      return true;
    case kVkEscape:
      SendTo(dialog.handle, kWmCommand, kIdCancel, 0);
      return true;
    case kVkTab: {
      // The next (Shift: previous) visible, enabled control that stops the tab.
      std::vector<Window> stops;
      for (Window child : dialog.children) {
        WindowObject* c = Ui().tree.Find(child);
        if (c != nullptr && c->visible && c->enabled && (c->style & styles::kTabStop) && c->control &&
            c->control->TakesFocus()) {
          stops.push_back(child);
        }
      }
      if (stops.empty()) return true;
      auto at = std::find(stops.begin(), stops.end(), dialog.focus);
      int index = at == stops.end() ? -1 : int(at - stops.begin());
      int count = int(stops.size());
      // Example with 3 stops and the focus on index 2: Tab goes to 0, Shift+Tab to 1; with the
      // focus on no stop (-1), Tab goes to 0 and Shift+Tab to the last.
      index = Ui().shiftDown ? (index <= 0 ? count - 1 : index - 1) : (index + 1) % count;
      MoveFocus(dialog, stops[size_t(index)]);
      return true;
    }
    case kVkF1:
      SendTo(dialog.handle, kWmHelp, 0, 0);
      return true;
    default:
      return false;
  }
}

void DeliverInput(const RawInput& raw) {
  UiState& ui = Ui();
  // Modifier state is taken from the record itself, and the Tab handling reads it from UiState.
  ui.shiftDown = (raw.keys & kMkShift) != 0;
  ui.controlDown = (raw.keys & kMkControl) != 0;
  // Only the next press or release after swallowRelease is set is examined: if it is that release
  // it is dropped, otherwise it passes and the flag clears; moves never count.
  if (raw.kind == RawInput::Kind::Mouse && ui.swallowRelease != 0 && raw.message != kWmMouseMove) {
    bool release = raw.message == ui.swallowRelease;
    ui.swallowRelease = 0;
    if (release) return;
  }
  RoutedInput routed = RouteInput(raw, true);
  // Any taken input, even one that is then dropped, resets the headless idle limits.
  NoteHeadlessActivity();
  switch (routed.outcome) {
    case RoutedInput::Outcome::Drop:
      return;
    case RoutedInput::Outcome::HitError:
      // The system's answer to a click on a window a modal dialog disabled.
      SendTo(routed.dialog, kWmSetCursor, reinterpret_cast<uintptr_t>(routed.under),
             PackPoint(uint16_t(kHitError), int(routed.message.id)));
      return;
    case RoutedInput::Outcome::Deliver:
      break;
  }
  const Message& message = routed.message;
  WindowObject* target = ui.tree.Find(message.window);
  if (target == nullptr) return;

  if (raw.kind == RawInput::Kind::Wheel) {
    if (target->control) target->control->OnWheel(int(message.lparam));
    return;
  }
  if (raw.kind == RawInput::Kind::Mouse) {
    bool popupOpen = ui.tree.Find(ui.popupControl) != nullptr;
    // Cursor updates are skipped while a popup is open or a window holds the capture.
    if (!popupOpen && ui.tree.Find(ui.capture) == nullptr) {
      // The cursor first: the dialog may set its own, else the arrow (the
      // text cursor over an edit field).
      intptr_t handled = SendTo(routed.dialog, kWmSetCursor, reinterpret_cast<uintptr_t>(routed.under),
                                PackPoint(kHitClient, int(message.id)));
      WindowObject* under = ui.tree.Find(routed.under);
      if (handled == 0 && under != nullptr && under->control != nullptr &&
          under->control->UsesTextCursor({PointX(message.lparam), PointY(message.lparam)})) {
        SetCursor(TextCursor());
      }
    }
    // The mouse message is delivered whatever the cursor step did.
    SendTo(message.window, message.id, message.wparam, message.lparam);
    return;
  }
  // Keyboard.
  WindowObject* dialog = ui.tree.Find(routed.dialog);
  WindowObject* focus = target->role == WindowRole::Control ? target : nullptr;
  // With a popup open, dialog keys are not intercepted and go straight to the target.
  if (dialog != nullptr && ui.tree.Find(ui.popupControl) == nullptr &&
      HandleDialogKey(*dialog, focus, message.id, uint32_t(message.wparam))) {
    return;
  }
  // Controls never receive key-ups; dialogs do.
  if (message.id == kWmKeyUp && target->role == WindowRole::Control) return;
  SendTo(message.window, message.id, message.wparam, message.lparam);
}

WindowObject* WindowToPaint() {
  UiState& ui = Ui();
  const std::vector<Window>& tops = ui.tree.TopLevels();
  // The last top-level in the list is checked first; only a visible dialog with a non-empty update
  // area qualifies.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowObject* window = ui.tree.Find(*it);
    if (window != nullptr && window->role == WindowRole::Dialog && window->visible &&
        !window->updateArea.IsEmpty()) {
      return window;
    }
  }
  return nullptr;
}

Timer* DueTimer() {
  uint32_t now = Now();
  Timer* earliest = nullptr;
  for (Timer& timer : Ui().timers) {
    // Dues compare by signed difference so the clock can wrap: 0xFFFFFFF0 counts as earlier than
    // 0x10. On a tie the first timer in the list wins.
    if (IsDue(now, timer.due) && (earliest == nullptr || int32_t(timer.due - earliest->due) < 0)) {
      earliest = &timer;
    }
  }
  return earliest;
}

void CancelInnermostDialog() {
  WindowObject* dialog = ActiveDialog();
  if (dialog == nullptr) return;
  std::string name = dialog->name;
  // Two idle passes: the first sends a Cancel command and marks the dialog; if it is still running
  // at the next idle pass, EndDialog is forced.
  if (dialog->idleCancelled) {
    // The handler ignored the cancel: end it, so a test never hangs.
    LogEvent("idle: end " + name);
    EndDialog(dialog->handle, kIdCancel);
    return;
  }
  dialog->idleCancelled = true;
  LogEvent("idle: cancel " + name);
  SendTo(dialog->handle, kWmCommand, kIdCancel, 0);
}

void IdleStep() {
  PresentChangedWindows();
  LogCursorChange();
  Screen& screen = CurrentScreen();
  if (!screen.IsHeadless()) {
    uint32_t wait = kSdlWaitLimit;
    if (std::optional<uint32_t> due = NextTimerDue()) {
      int32_t left = int32_t(*due - screen.Now());
      // Example: a timer due in 40 ms waits 40, an overdue one 0, and no timer the full 250.
      wait = left <= 0 ? 0 : std::min(uint32_t(left), kSdlWaitLimit);
    }
    screen.Wait(wait);
    return;
  }
  // Headless, the innermost dialog is cancelled only once the script, the wait, the test's handler
  // and the timers have nothing left.
  if (RunHeadlessIdle()) return;
  CancelInnermostDialog();
}

}  // namespace

intptr_t SendTo(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  WindowObject* object = Ui().tree.Find(window);
  // Unknown handles answer 0, so a message to a destroyed window is harmless.
  if (object == nullptr) return 0;
  if (object->role == WindowRole::Control) return SendToControl(*object, message, wparam, lparam);
  // Popup windows receive nothing through SendTo.
  if (object->role == WindowRole::Popup) return 0;
  intptr_t result = 0;
  if (object->handler != nullptr) result = object->handler->HandleMessage(window, message, wparam, lparam);
  if (result == 0 && message != kWmInitDialog) {
    // Looked up again because the handler may have destroyed the window; WM_INITDIALOG never gets
    // default processing.
    if (WindowObject* still = Ui().tree.Find(window)) DefaultDialogProcessing(*still, message, lparam);
  }
  return result;
}

bool DeliverOne() {
  UiState& ui = Ui();
  CurrentScreen().Poll();
  // Loops only to skip messages whose window has gone; at most one message is delivered per call.
  while (!ui.posted.empty()) {
    Message message = ui.posted.front();
    ui.posted.pop_front();
    if (ui.tree.Find(message.window) == nullptr) continue;  // its window has gone
    SendTo(message.window, message.id, message.wparam, message.lparam);
    return true;
  }
  if (!ui.input.empty()) {
    RawInput raw = ui.input.front();
    ui.input.pop_front();
    DeliverInput(raw);
    return true;
  }
  if (WindowObject* window = WindowToPaint()) {
    Window handle = window->handle;
    uint32_t paints = window->paints;
    SendTo(handle, kWmPaint, 0, 0);
    // A handler that answers WM_PAINT without BeginPaint would be asked forever.
    if (WindowObject* still = ui.tree.Find(handle); still != nullptr && still->paints == paints) {
      still->updateArea = {};
    }
    return true;
  }
  if (Timer* timer = DueTimer()) {
    // The copy keeps the window and id for the send even if the handler changes the timer list;
    // rescheduling from now means a late timer fires once, not repeatedly to catch up.
    Timer fired = *timer;
    timer->due = Now() + timer->period;
    SendTo(fired.window, kWmTimer, fired.id, 0);
    return true;
  }
  return false;
}

void DeliverAllPending(int limit) {
  // Stops at `limit` so a handler that keeps posting to itself cannot loop forever.
  for (int i = 0; i < limit && DeliverOne(); ++i) {
  }
  PresentChangedWindows();
}

void RunModalLoop(Window handle) {
  UiState& ui = Ui();
  // A new modal dialog takes the input: an open list closes, a held press lets go.
  if (WindowObject* open = ui.tree.Find(ui.popupControl); open != nullptr && open->control != nullptr) {
    open->control->CancelPopup();
  }
  ui.modalStack.push_back(handle);
  // A new modal dialog also ends any mouse capture.
  ui.capture = nullptr;
  while (true) {
    WindowObject* dialog = ui.tree.Find(handle);
    // Ends when the dialog is destroyed as well as when it has ended.
    if (dialog == nullptr || dialog->ended) break;
    if (DeliverOne()) {
      // Any delivered message restarts the count of quiet idle calls.
      Headless().quietIdleCalls = 0;
      continue;
    }
    IdleStep();
  }
  // Removed by value, so a dialog that is not the last entry on the stack is still taken out.
  std::erase(ui.modalStack, handle);
  PresentChangedWindows();
}

std::optional<uint32_t> NextTimerDue() {
  std::optional<uint32_t> next;
  for (const Timer& timer : Ui().timers) {
    // Earliest due by signed difference, so a wrapped clock orders correctly; no timers gives
    // nullopt.
    if (!next || int32_t(timer.due - *next) < 0) next = timer.due;
  }
  return next;
}

int DefaultCommandId(WindowObject& dialog) {
  auto isPushButton = [](const WindowObject* c) {
    return c != nullptr && c->visible && c->classOrdinal == styles::kClassButton;
  };
  // A push button with the focus is the default while it has it.
  if (WindowObject* focus = Ui().tree.Find(dialog.focus); isPushButton(focus) && focus->parent == dialog.handle) {
    return focus->id;
  }
  for (Window child : dialog.children) {
    WindowObject* c = Ui().tree.Find(child);
    // The type bits are masked so other button styles do not hide the default push button.
    if (isPushButton(c) && (c->style & styles::kButtonTypeMask) == styles::kBsDefPushButton) return c->id;
  }
  // IDOK is returned even when the dialog has no such button.
  return kIdOk;
}

void MoveFocus(WindowObject& dialog, Window control) {
  UiState& ui = Ui();
  // Moving to the current focus does nothing; otherwise the old control hears the loss before the
  // new one hears the gain.
  if (dialog.focus == control) return;
  Window old = dialog.focus;
  dialog.focus = control;
  if (WindowObject* previous = ui.tree.Find(old); previous != nullptr && previous->control) {
    previous->control->OnFocus(false);
  }
  if (WindowObject* next = ui.tree.Find(control); next != nullptr && next->control) {
    next->control->OnFocus(true);
  }
  RequestPresent(dialog);
}

}  // namespace corvane::platform::portable
