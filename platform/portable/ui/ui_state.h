#pragma once
// The windowing service's state: one per module (the platform library is
// linked into each plug-in), used from the one thread that runs dialogs.

#include <cstdint>
#include <deque>
#include <vector>

#include "corvane/platform/window.h"
#include "portable/ui/window_tree.h"

namespace corvane::platform::portable {

// Input as a user gives it, before it is routed to a window: the window under
// the mouse is found when the message is taken from the queue, so a popup
// opened by a button press receives the release that follows.
struct RawInput {
  enum class Kind { Mouse, Wheel, KeyDown, KeyUp, Char };
  Kind kind = Kind::Mouse;
  uint32_t message = 0;  // mouse: WM_MOUSEMOVE, WM_xBUTTONDOWN/UP
  uint16_t xButton = 0;  // X buttons: 1 or 2
  Point screen;
  uintptr_t keys = 0;  // MK_* after the event
  uint32_t code = 0;   // virtual key or character
  int wheel = 0;       // notches, up positive
  uint32_t time = 0;
};

struct Timer {
  Window window = nullptr;
  uintptr_t id = 0;
  uint32_t period = 0;
  uint32_t due = 0;
};

struct LastClick {
  Window window = nullptr;
  uint32_t message = 0;
  uint16_t xButton = 0;
  uint32_t time = 0;
  Point screen;
  bool valid = false;
};

struct UiState {
  WindowTree tree;
  std::deque<Message> posted;
  std::deque<RawInput> input;
  std::vector<Timer> timers;
  std::vector<Window> modalStack;  // running modal dialogs, outermost first
  uintptr_t buttonsDown = 0;  // MK_ button flags held as input enters the queue
  bool shiftHeld = false;     // Shift and Control as input enters the queue
  bool controlHeld = false;
  // Shift and Control as of the input being handled (GetKeyState's view).
  bool shiftDown = false;
  bool controlDown = false;
  LastClick lastClick;
  Window capture = nullptr;      // a control that holds the mouse (a pressed button)
  Window popupControl = nullptr;  // a control whose popup is open (a dropped list)
  uint32_t swallowRelease = 0;    // the release of a press that only closed a popup
  Cursor cursor = nullptr;
  Cursor loggedCursor = nullptr;
};

UiState& Ui();

// Milliseconds of the windowing service's clock (fake while headless).
uint32_t Now();

// True once `now` has reached `due` (wrapping like GetTickCount).
inline bool IsDue(uint32_t now, uint32_t due) { return int32_t(now - due) >= 0; }

}  // namespace corvane::platform::portable
