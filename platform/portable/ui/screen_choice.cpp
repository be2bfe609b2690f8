// Choosing the back-end (see ui_headless.h) and the headless one itself.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "portable/ui/clock.h"
#include "portable/ui/headless_driver.h"
#include "portable/ui/screen.h"
#include "portable/ui/ui_state.h"

namespace corvane::platform::portable {

std::unique_ptr<Screen> MakeSdlScreen();  // sdl_screen.cpp

namespace {

// Only the clock and the screen size come from the headless driver's state. Every other Screen
// hook keeps the base class's do-nothing body, and the clipboard stays in the base class's string.
class HeadlessScreen final : public Screen {
 public:
  bool IsHeadless() const override { return true; }
  uint32_t Now() override { return Headless().clock; }
  Size ScreenSize() override { return Headless().screen; }
};

enum class Choice { Undecided, Headless, Sdl };

// askedForHeadless tells a deliberate headless run (a test, CORVANE_UI=headless or a script) from
// a fallback, and HeadlessRunInEffect depends on that difference.
struct ChoiceState {
  Choice choice = Choice::Undecided;
  bool askedForHeadless = false;  // by a test, CORVANE_UI=headless or a script
  HeadlessScreen headless;
  std::unique_ptr<Screen> sdl;
};

ChoiceState& State() {
  static ChoiceState state;
  return state;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// Decides once; later calls return at once. CORVANE_UI=sdl wins outright. Otherwise
// CORVANE_UI=headless or a script forces headless, and a display variable gives SDL. For example,
// DISPLAY set together with CORVANE_UI_SCRIPT gives headless, marked as asked for, with the script
// loaded.
void Decide(ChoiceState& state) {
  if (state.choice != Choice::Undecided) return;
  const char* forced = std::getenv("CORVANE_UI");
  bool wantsHeadless = forced != nullptr && std::strcmp(forced, "headless") == 0;
  bool wantsSdl = forced != nullptr && std::strcmp(forced, "sdl") == 0;
  bool script = IsSet("CORVANE_UI_SCRIPT");
  // SDL_VIDEODRIVER alone is no display (a dummy driver would wait forever
  // for input); SDL itself honours it when it starts.
  bool display = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  if (wantsSdl || (!wantsHeadless && !script && display)) {
    state.choice = Choice::Sdl;
    return;
  }
  state.choice = Choice::Headless;
  state.askedForHeadless = wantsHeadless || script;
  if (script) LoadScriptFromEnvironment();
}

}  // namespace

// The SDL screen is made on first use. A null result switches to headless with the clock
// continuing from the real one, so this call then returns the headless screen.
Screen& CurrentScreen() {
  ChoiceState& state = State();
  Decide(state);
  if (state.choice == Choice::Sdl) {
    if (state.sdl == nullptr) state.sdl = MakeSdlScreen();
    if (state.sdl != nullptr) return *state.sdl;
    UseHeadless(false);
  }
  return state.headless;
}

bool HeadlessInUse() {
  ChoiceState& state = State();
  Decide(state);
  return state.choice == Choice::Headless;
}

// freshClock resets the driver to kFakeClockStart and marks the run as asked for. Otherwise the
// fake clock takes the real clock's reading, so time does not jump backwards after falling back
// from SDL.
void UseHeadless(bool freshClock) {
  ChoiceState& state = State();
  state.choice = Choice::Headless;
  if (freshClock) {
    state.askedForHeadless = true;
    ResetHeadlessDriver(kFakeClockStart);
  } else {
    Headless().clock = MonotonicMilliseconds();
  }
}

// Only in a fallback headless run, where the clock is resynced to real time as a dialog starts; an
// asked-for run keeps its scripted clock.
void StartHeadlessDialogClock() {
  ChoiceState& state = State();
  if (state.choice == Choice::Headless && !state.askedForHeadless) Headless().clock = MonotonicMilliseconds();
}

// A fallback headless back-end counts only while a modal dialog is on the stack.
bool HeadlessRunInEffect() {
  return HeadlessInUse() && (State().askedForHeadless || !Ui().modalStack.empty());
}

// Empty outside a headless run, which tells the caller to use real time.
std::optional<uint32_t> HeadlessClockNow() {
  if (!HeadlessRunInEffect()) return std::nullopt;
  return Headless().clock;
}

// Advances the fake clock instead of sleeping. It returns false when no headless run is in effect,
// so the caller waits for real.
bool HeadlessSleep(uint32_t milliseconds) {
  if (!HeadlessClockNow()) return false;
  Headless().clock += milliseconds;
  return true;
}

}  // namespace corvane::platform::portable
