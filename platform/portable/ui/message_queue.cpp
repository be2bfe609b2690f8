// Posting, sending and peeking messages, and timers.
#include <algorithm>

#include "corvane/platform/window.h"
#include "portable/ui/input_routing.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform {

using namespace portable;

namespace {

// Windows' smallest timer period.
constexpr uint32_t kMinimumTimerPeriod = 10;

// True when there is no filter window, when candidate is the window itself, or when candidate is a
// direct, non-top-level child of it; deeper descendants do not match.
bool IsSelfOrChild(Window candidate, Window window) {
  if (window == nullptr || candidate == window) return true;
  WindowObject* object = Ui().tree.Find(candidate);
  return object != nullptr && !object->IsTopLevel() && object->parent == window;
}

// Both bounds zero means no filter; otherwise the range is inclusive at both ends.
bool InRange(uint32_t id, uint32_t first, uint32_t last) {
  return (first == 0 && last == 0) || (id >= first && id <= last);
}

}  // namespace

bool PostWindowMessage(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // A null window posts a message bound to no window; a handle that is not in the tree is refused.
  if (window != nullptr && Ui().tree.Find(window) == nullptr) return false;
  Ui().posted.push_back({window, message, wparam, lparam});
  return true;
}

intptr_t SendWindowMessage(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return SendTo(window, message, wparam, lparam);
}

bool InputOrPostedMessagesWaiting() {
  UiState& ui = Ui();
  // Polls first so that input the screen has gathered is counted.
  CurrentScreen().Poll();
  return !ui.posted.empty() || !ui.input.empty();
}

bool PeekWindowMessage(Message& message, Window window, uint32_t first, uint32_t last, bool remove) {
  UiState& ui = Ui();
  CurrentScreen().Poll();
  // Sources are searched in this order: posted messages, raw input, paints, timers; the first
  // match wins, so a due timer waits behind any matching posted message.
  for (auto it = ui.posted.begin(); it != ui.posted.end(); ++it) {
    if (!IsSelfOrChild(it->window, window) || !InRange(it->id, first, last)) continue;
    message = *it;
    if (remove) ui.posted.erase(it);
    return true;
  }
  for (auto it = ui.input.begin(); it != ui.input.end(); ++it) {
    // This first routing, with false, is used only to filter and to peek; a removal routes the
    // same input again with true and returns that message.
    RoutedInput routed = RouteInput(*it, false);
    if (routed.outcome != RoutedInput::Outcome::Deliver || routed.message.window == nullptr) continue;
    if (!IsSelfOrChild(routed.message.window, window) || !InRange(routed.message.id, first, last)) continue;
    // Wheel input is never returned here.
    if (it->kind == RawInput::Kind::Wheel) continue;
    if (remove) {
      message = RouteInput(*it, true).message;
      ui.input.erase(it);
    } else {
      message = routed.message;
    }
    return true;
  }
  // Only visible dialogs with a non-empty update area yield kWmPaint, and the message is never
  // removed here: the update area must be emptied by painting.
  if (InRange(kWmPaint, first, last)) {
    for (Window top : ui.tree.TopLevels()) {
      WindowObject* object = ui.tree.Find(top);
      if (object == nullptr || object->role != WindowRole::Dialog || !object->visible ||
          object->updateArea.IsEmpty() || !IsSelfOrChild(top, window)) {
        continue;
      }
      message = {top, kWmPaint, 0, 0};
      return true;  // stays until the window is painted, as on Windows
    }
  }
  if (InRange(kWmTimer, first, last)) {
    uint32_t now = Now();
    for (Timer& timer : ui.timers) {
      if (!IsDue(now, timer.due) || !IsSelfOrChild(timer.window, window)) continue;
      message = {timer.window, kWmTimer, timer.id, 0};
      // A removed timer message reschedules the timer one period from now rather than from its old
      // due time, so late ticks do not pile up.
      if (remove) timer.due = now + timer.period;
      return true;
    }
  }
  return false;
}

void SetTimer(Window window, uintptr_t id, uint32_t milliseconds) {
  if (Ui().tree.Find(window) == nullptr) return;
  // Periods below the minimum are raised: asking for 0 ms gives a 10 ms timer.
  uint32_t period = std::max(milliseconds, kMinimumTimerPeriod);
  uint32_t due = Now() + period;
  // Setting an existing (window, id) pair restarts that timer instead of adding a second one.
  for (Timer& timer : Ui().timers) {
    if (timer.window == window && timer.id == id) {
      timer.period = period;
      timer.due = due;
      return;
    }
  }
  Ui().timers.push_back({window, id, period, due});
}

void KillTimer(Window window, uintptr_t id) {
  std::erase_if(Ui().timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; });
}

}  // namespace corvane::platform
