#pragma once
// How controls report to their dialog: message 0x500 with the control's
// command number as wparam and 0 (or a packed position) as lparam. Command 0
// means the control reports nothing. Keyboard equivalents send the same
// message so they act at once.

#include <cstdint>

#include "corvane/platform/window.h"

namespace corvane::kit {

inline constexpr uint32_t kNotifyMessage = platform::kWmKitNotify;

// Posts the notification unless `command` is 0; true when it was posted.
bool PostNotification(platform::Window dialog, int32_t command, intptr_t detail = 0);
// Sends it (handled before the call returns); 0 without sending for command 0.
intptr_t SendNotification(platform::Window dialog, int32_t command, intptr_t detail = 0);

}  // namespace corvane::kit
