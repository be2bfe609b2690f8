// The dialog's 31 parameter controls, created in slot order.
#pragma once

#include "corvane/kit/dialog_context.h"

namespace corvane::aqualume {

// Control i edits slot i: its kind and range come from the filter's
// parameter table, its place and words from the dialog's layout.
void AddParameterControls(kit::DialogContext& context);

}  // namespace corvane::aqualume
