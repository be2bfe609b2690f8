#pragma once
// Turns raw input into the message a window receives: the window under the
// mouse (or the one holding the capture, or a control with an open popup),
// client coordinates, key flags, double clicks, and clicks on a window that a
// modal dialog has disabled.

#include "portable/ui/ui_state.h"

namespace corvane::platform::portable {

struct RoutedInput {
  enum class Outcome {
    Drop,      // nothing of ours under the mouse, or on a frame
    Deliver,   // `message` goes to its window
    HitError,  // a click on a disabled dialog: WM_SETCURSOR with HTERROR
  };
  Outcome outcome = Outcome::Drop;
  Message message;          // Deliver: the window and its message
  Window dialog = nullptr;  // the top-level window concerned
  Window under = nullptr;   // the window under the mouse
};

// Where the input goes now. With `commit`, the double-click state advances
// (taking the message); without, nothing changes (peeking).
RoutedInput RouteInput(const RawInput& raw, bool commit);

// The dialog that receives the keyboard: the innermost running modal dialog.
WindowObject* ActiveDialog();

// Double-click limits of the system: 500 ms and a 4 x 4 pixel square.
inline constexpr uint32_t kDoubleClickTime = 500;
inline constexpr int kDoubleClickDistance = 2;

}  // namespace corvane::platform::portable
