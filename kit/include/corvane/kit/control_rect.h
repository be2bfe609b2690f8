#pragma once
// Where a standard control of a dialog lies, in the dialog's client
// coordinates (dialogs place kit controls next to their combo boxes).

#include "corvane/platform/surface.h"
#include "corvane/platform/window.h"

namespace corvane::kit {

// The control's outer rectangle; empty when the dialog has no such control.
platform::Rect ControlRectInClient(platform::Window dialog, int controlId);

}  // namespace corvane::kit
