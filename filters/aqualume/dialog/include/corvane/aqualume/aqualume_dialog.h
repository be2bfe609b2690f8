// Aqualume's part of the shared main dialog: the 31 parameter controls, the
// two waveform diagrams, the waveshape sheet of the shape selectors, the
// transparency-mask toggle that follows the background colour's mode, and the
// random commands.
#pragma once

#include <memory>

#include "corvane/host/host_context.h"
#include "corvane/shell/filter_dialog.h"

namespace corvane::aqualume {

std::unique_ptr<shell::FilterDialog> CreateDialog(host::HostContext& context);

}  // namespace corvane::aqualume
