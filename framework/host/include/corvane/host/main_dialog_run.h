// Running the shared main dialog for a filter's run: the dialog borrows the
// run's context, the editor's colours and picker, and the plug-in's own
// resources.
#pragma once

#include <cstdint>

#include "corvane/host/host_context.h"
#include "corvane/workbench/workbench.h"

namespace corvane::host {

// Opens the main dialog with the filter's part (FilterDefinition::createDialog)
// over `parentWindow` and returns the run's result: 0 apply, -128 cancel,
// -108 a render that could not get its memory. A dialog that cannot be
// opened is reported in a message box and cancels the run.
std::int16_t RunMainDialog(HostContext& context, Workbench& workbench, std::intptr_t parentWindow);

inline constexpr const char* kDialogNotOpenedText = "The filter's window could not be opened.";

}  // namespace corvane::host
