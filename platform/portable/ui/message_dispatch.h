#pragma once
// Delivering messages: to a dialog's handler (with the platform's default
// processing when it declines) or to a standard control; taking the next
// message in queue order (sent, posted, input, paint, timers); the modal
// loop and what it does when idle.

#include <cstdint>
#include <optional>

#include "corvane/platform/window.h"
#include "portable/ui/window_tree.h"

namespace corvane::platform::portable {

intptr_t SendTo(Window window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Takes and delivers the next waiting message; false when nothing waits.
bool DeliverOne();
// Delivers until nothing waits (at most `limit` messages, against a handler
// that keeps posting to itself).
void DeliverAllPending(int limit = 100000);

// Runs the modal loop of `dialog` until EndDialog.
void RunModalLoop(Window dialog);

std::optional<uint32_t> NextTimerDue();

// The WM_COMMAND a dialog receives for Enter: the id of the visible push
// button with the focus, else of its visible default push button, else IDOK.
int DefaultCommandId(WindowObject& dialog);

// Moves the keyboard focus (the old control hears it leave, the new one
// arrive; both are redrawn).
void MoveFocus(WindowObject& dialog, Window control);

}  // namespace corvane::platform::portable
