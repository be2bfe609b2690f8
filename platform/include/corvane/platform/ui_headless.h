#pragma once
// Portable builds only: choosing the windowing back-end and driving the
// headless one, for tests and for replay scripts.
//
// Back-end choice, made when the first dialog opens: CORVANE_UI=headless or
// CORVANE_UI=sdl forces one; otherwise a replay script (CORVANE_UI_SCRIPT)
// means headless, and a display (DISPLAY or WAYLAND_DISPLAY, SDL_VIDEODRIVER
// respected) means SDL2, else headless.
//
// Headless: nothing is shown. Time is a fake clock that starts at 1 000 000 ms
// and moves only when the script waits, through Sleep, or when a modal loop
// has nothing else to do and a timer is pending (the clock jumps to it, at
// most 100 times in a row). TickCount() and SleepMilliseconds() of system.h
// follow it while headless was asked for (Reset, CORVANE_UI=headless, a
// script), and while a dialog runs headless for lack of a display. The screen
// is 1024 x 768 unless set. Input comes from a script or from calls below;
// when a modal loop finds nothing to do and no input left, it sends IDCANCEL
// to the innermost dialog (so a test without a script ends; a dialog that
// ignores it is ended with IDCANCEL the next time), and reports that in the
// event log.
//
// Replay script (CORVANE_UI_SCRIPT = a file; lines, '#' comments). Points are
// client coordinates of the outermost open dialog; the input goes to the
// topmost window under the point, as on a screen (a popup covering it gets
// it; a click on a window disabled by a modal popup gives WM_SETCURSOR with
// HTERROR).
//   click X Y [left|right|middle|x1|x2]   press and release (default left)
//   dblclick X Y                          click, then the double-click pair
//   press X Y [button] / release X Y [button]
//   move X Y
//   drag X0 Y0 X1 Y1 [STEPS]              press, STEPS moves (default 8), release
//   key NAME                              Enter, Escape, F1-F12, Tab, Back, Delete,
//                                         Left, Right, Up, Down, Home, End, Space,
//                                         or one character; "Shift+" and "Ctrl+"
//                                         in front hold those keys (Ctrl+A: select all)
//   type TEXT...                          characters to the focused control
//   wait MS                               advance the clock, delivering timers
//   idle                                  deliver everything pending (no time)
//   answer ok|cancel|yes|no               the next message box's answer
//   answer file PATH | answer folder PATH | answer none
//                                         the next file or folder chooser's answer
//   screen W H                            screen size for dialogs opened later
//   shot FILE                             PNG of the topmost window (what a screen shows)
//   shot-all FILE                         PNG of the whole screen area the dialogs cover
//   log TEXT...                           a line in the event log
// Unanswered message boxes answer with their first button; unanswered
// choosers with cancel. Every message box, chooser, document opened, cursor
// change and dialog start and end is written to the event log
// (CORVANE_UI_LOG = a file, else nowhere).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::platform::headless {

// Forces the headless back-end for this process and resets it: fresh clock,
// empty queues, no script, no answers, screen 1024 x 768, empty event log.
void Reset();
void SetScreenSize(Size size);

// Script lines as above, run by the modal loops in order.
void SetScript(std::string_view scriptText);
// Called by a modal loop whenever it is idle and the script is used up; the
// test injects input or inspects windows there. Returning false ends the
// idle calls (the loop then cancels as described above).
void SetIdleHandler(std::function<bool()> handler);

// Input as a user gives it, at client coordinates of `window` (routed to the
// topmost window under that point).
void MouseMove(Window window, Point point);
void MouseDown(Window window, Point point, uint32_t buttonMessage = kWmLButtonDown);
void MouseUp(Window window, Point point, uint32_t buttonMessage = kWmLButtonUp);
void Click(Window window, Point point);
void Key(uint32_t virtualKey);
// A key pressed and held (Shift 0x10, Control 0x11) and released.
void KeyDown(uint32_t virtualKey);
void KeyUp(uint32_t virtualKey);
void TypeText(std::string_view text);
// Moves the fake clock on, delivering due timers; then delivers everything
// pending (as `idle`).
void Wait(uint32_t milliseconds);
void DeliverPending();

void AnswerMessageBox(int answer);
void AnswerFile(std::string path);   // next file chooser
void AnswerFolder(std::string path); // next folder chooser
void AnswerCancel();                 // next chooser cancels

// What the headless screen shows: the window's surface with its standard
// controls drawn over it, and saving it as PNG (false when it cannot be written).
std::unique_ptr<Surface> Capture(Window window);
bool SavePng(const Surface& surface, const std::string& path);

// The dialogs open now, outermost first.
std::vector<Window> OpenDialogs();
// Event log lines ("messagebox Error: Not Valid Preset", "dialog end 0", ...).
std::vector<std::string> EventLog();

uint32_t Now();  // the fake clock in milliseconds

}  // namespace corvane::platform::headless
