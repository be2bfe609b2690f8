#pragma once
// State of the headless back-end: the fake clock, the screen size, what the
// replay script and the test still have to do, and the scripted answers of
// message boxes and choosers.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "corvane/platform/surface.h"
#include "portable/ui/replay_script.h"

namespace corvane::platform::portable {

inline constexpr uint32_t kFakeClockStart = 1000000;
inline constexpr Size kHeadlessScreen{1024, 768};

struct ChooserAnswer {
  enum class Kind { File, Folder, Cancel };
  Kind kind = Kind::Cancel;
  std::string path;
};

struct HeadlessDriver {
  uint32_t clock = kFakeClockStart;
  Size screen = kHeadlessScreen;
  std::deque<ScriptAction> script;
  std::optional<uint32_t> waitUntil;  // a script `wait` in progress
  std::function<bool()> idleHandler;
  std::deque<int> messageBoxAnswers;
  std::deque<ChooserAnswer> chooserAnswers;
  int timerJumps = 0;        // clock jumps to timers since the last input
  int quietIdleCalls = 0;    // idle-handler calls since the last message
};

HeadlessDriver& Headless();
// Back to a fresh start (clock, screen, script, answers, handler).
void ResetHeadlessDriver(uint32_t clock);
// When the headless back-end was not asked for (no display) its fake clock
// runs only while dialogs are open, starting from the real clock as the first
// one opens.
void StartHeadlessDialogClock();
// Loads CORVANE_UI_SCRIPT, if set, into the driver.
void LoadScriptFromEnvironment();

// What an idle modal loop does while headless: a running `wait`, the next
// script action, the test's idle handler, a due timer. False when none of
// them has anything left.
bool RunHeadlessIdle();
// Input arrived or a message was handled: the idle limits start again.
void NoteHeadlessActivity();

// Moves the fake clock to `target`, delivering the timers due on the way, each
// with the clock at its time, and everything they cause.
void AdvanceHeadlessClock(uint32_t target);

// Executes one script action now.
void RunScriptAction(const ScriptAction& action);

}  // namespace corvane::platform::portable
