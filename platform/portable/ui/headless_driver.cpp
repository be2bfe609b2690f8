/*
 * Drives the headless back-end. One HeadlessDriver holds the simulated clock, the queued script
 * actions, scripted answers for message boxes and choosers, a pending wait, an idle handler, and
 * counters that stop endless idling. RunHeadlessIdle does one step per call and reports whether it
 * did anything, trying in turn a pending wait, the next script action, the idle handler, and a
 * jump to the next timer. AdvanceHeadlessClock moves the clock to a target, delivering pending
 * messages and timers due on the way. Times are compared through a signed 32-bit difference, so
 * their order holds across wraparound.
 */
#include "portable/ui/headless_driver.h"

#include <cstdio>
#include <cstdlib>

#include "portable/ui/event_log.h"
#include "portable/ui/input_injection.h"
#include "portable/ui/message_dispatch.h"
#include "portable/ui/painting.h"
#include "portable/ui/png_writer.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform::portable {
namespace {

constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkControl = 0x11;

// A timer that keeps firing with nothing else happening is followed this many
// times before the loop gives up waiting for it.
constexpr int kTimerJumpLimit = 100;
// An idle handler that keeps asking for more without doing anything.
constexpr int kQuietIdleLimit = 10000;

// An empty picture is logged as a failed shot, and no file is written.
void SaveShot(const Surface& picture, const std::string& path) {
  bool saved = picture.Width() > 0 && WriteSurfacePng(picture, path);
  LogEvent((saved ? "shot " : "shot failed ") + path);
}

// Searches from the back of the top-level list for a visible dialog, and returns nullptr when
// there is none.
WindowObject* TopmostDialog() {
  UiState& ui = Ui();
  const std::vector<Window>& tops = ui.tree.TopLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowObject* window = ui.tree.Find(*it);
    if (window != nullptr && window->visible && window->role == WindowRole::Dialog) return window;
  }
  return nullptr;
}

// Returns the union of the rectangles of all visible top-level windows, which is the area a
// ShotAll picture covers.
Rect ScreenAreaOfWindows() {
  Rect area;
  for (Window top : Ui().tree.TopLevels()) {
    WindowObject* window = Ui().tree.Find(top);
    if (window != nullptr && window->visible) area = area.Union(window->rect);
  }
  return area;
}

}  // namespace

HeadlessDriver& Headless() {
  static HeadlessDriver driver;
  return driver;
}

// Discards all driver state, script and answers included, and starts the clock at the given time.
void ResetHeadlessDriver(uint32_t clock) {
  Headless() = HeadlessDriver{};
  Headless().clock = clock;
}

// Appends the script from the file named by CORVANE_UI_SCRIPT to the queue. An unset or empty
// variable does nothing, and a file that cannot be opened is logged.
void LoadScriptFromEnvironment() {
  const char* path = std::getenv("CORVANE_UI_SCRIPT");
  if (path == nullptr || path[0] == '\0') return;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    LogEvent(std::string("script unreadable ") + path);
    return;
  }
  std::string text;
  char buffer[4096];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
  std::fclose(file);
  for (ScriptAction& action : ParseReplayScript(text)) Headless().script.push_back(std::move(action));
}

// Resets the count of timer-only jumps, so the idle step keeps following timers after real
// activity.
void NoteHeadlessActivity() { Headless().timerJumps = 0; }

// For example, with the clock at 100, a target of 150 and a timer due at 120: the clock moves to
// 120 and pending messages are delivered. Once the next due time is past 150, the clock is set to
// 150. With the clock at 0xFFFFFFF0, a timer due at 0x10 counts as 0x20 later, not earlier.
void AdvanceHeadlessClock(uint32_t target) {
  HeadlessDriver& driver = Headless();
  DeliverAllPending();
  while (std::optional<uint32_t> due = NextTimerDue()) {
    if (int32_t(*due - target) > 0) break;
    // The clock never moves backward, even for a timer that is already overdue.
    if (int32_t(*due - driver.clock) > 0) driver.clock = *due;
    DeliverAllPending();
  }
  if (int32_t(target - driver.clock) > 0) driver.clock = target;
  DeliverAllPending();
}

void RunScriptAction(const ScriptAction& action) {
  HeadlessDriver& driver = Headless();
  switch (action.kind) {
    case ScriptAction::Kind::MouseDown:
    case ScriptAction::Kind::MouseUp:
      InjectMouseButton(ScriptPointToScreen(action.point), action.message, action.xButton);
      break;
    case ScriptAction::Kind::MouseMove:
      InjectMouseMove(ScriptPointToScreen(action.point));
      break;
    case ScriptAction::Kind::Key:
      // Modifiers go down before the key and come up after it, in reverse order. A code of 0 types
      // only the character, and a negative character types none.
      if (action.shift) InjectKey(kVkShift, true);
      if (action.control) InjectKey(kVkControl, true);
      if (action.code != 0) InjectKey(action.code, true);
      if (action.character >= 0) InjectCharacter(uint8_t(action.character));
      if (action.code != 0) InjectKey(action.code, false);
      if (action.control) InjectKey(kVkControl, false);
      if (action.shift) InjectKey(kVkShift, false);
      break;
    case ScriptAction::Kind::Type:
      for (char c : action.text) InjectCharacter(uint8_t(c));
      break;
    case ScriptAction::Kind::Wait:
      // Only sets the target; RunHeadlessIdle moves the clock there over later calls.
      driver.waitUntil = driver.clock + action.amount;
      break;
    case ScriptAction::Kind::Idle:
      break;
    case ScriptAction::Kind::AnswerMessageBox:
      driver.messageBoxAnswers.push_back(int(action.amount));
      break;
    case ScriptAction::Kind::AnswerFile:
      driver.chooserAnswers.push_back({ChooserAnswer::Kind::File, action.text});
      break;
    case ScriptAction::Kind::AnswerFolder:
      driver.chooserAnswers.push_back({ChooserAnswer::Kind::Folder, action.text});
      break;
    case ScriptAction::Kind::AnswerCancel:
      driver.chooserAnswers.push_back({ChooserAnswer::Kind::Cancel, {}});
      break;
    case ScriptAction::Kind::Screen:
      driver.screen = {action.point.x, action.point.y};
      break;
    case ScriptAction::Kind::Shot:
      // Nothing is saved or logged when no visible dialog exists.
      if (WindowObject* top = TopmostDialog()) SaveShot(*ComposeClient(*top, true), action.text);
      break;
    case ScriptAction::Kind::ShotAll:
      SaveShot(*ComposeScreen(ScreenAreaOfWindows()), action.text);
      break;
    case ScriptAction::Kind::Log:
      LogEvent(action.text);
      break;
    case ScriptAction::Kind::Error:
      LogEvent("script line " + std::to_string(action.line) + ": " + action.text);
      break;
  }
}

bool RunHeadlessIdle() {
  HeadlessDriver& driver = Headless();
  // While a wait is pending, a timer due within it moves the clock to that timer and the wait
  // stays. Otherwise the clock reaches the target and the wait ends.
  if (driver.waitUntil) {
    uint32_t target = *driver.waitUntil;
    std::optional<uint32_t> due = NextTimerDue();
    if (due && int32_t(*due - target) <= 0) {
      // The next timer falls inside the wait: move to it; the loop delivers it.
      if (int32_t(*due - driver.clock) > 0) driver.clock = *due;
      return true;
    }
    if (int32_t(target - driver.clock) > 0) driver.clock = target;
    driver.waitUntil.reset();
    return true;
  }
  if (!driver.script.empty()) {
    ScriptAction action = driver.script.front();
    driver.script.pop_front();
    // A script action counts as activity, so it resets the timer jump count.
    driver.timerJumps = 0;
    RunScriptAction(action);
    return true;
  }
  if (driver.idleHandler) {
    if (++driver.quietIdleCalls > kQuietIdleLimit) {
      LogEvent("idle: the idle handler made no progress");
      driver.idleHandler = nullptr;
    } else {
      // A copy is called, so the handler may replace or clear driver.idleHandler while it runs. If
      // the handler returns false, it is removed.
      std::function<bool()> handler = driver.idleHandler;
      if (handler()) return true;
      driver.idleHandler = nullptr;
    }
  }
  // A timer that only reschedules itself would otherwise keep this step returning true
  // indefinitely. After kTimerJumpLimit jumps with no activity in between, the step falls through
  // to false.
  if (std::optional<uint32_t> due = NextTimerDue(); due && driver.timerJumps < kTimerJumpLimit) {
    ++driver.timerJumps;
    if (int32_t(*due - driver.clock) > 0) driver.clock = *due;
    return true;
  }
  // Returns false when there is nothing left to do in this idle step.
  return false;
}

}  // namespace corvane::platform::portable
