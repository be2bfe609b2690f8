// The Passthrough filter's part of the main dialog: one slider.
#pragma once

#include <memory>

#include "corvane/host/host_context.h"
#include "corvane/shell/filter_dialog.h"

namespace corvane::passthrough {

inline constexpr int kLiftSlot = 0;

std::unique_ptr<shell::FilterDialog> CreateDialog(host::HostContext& context);

}  // namespace corvane::passthrough
