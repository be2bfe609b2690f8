// Messages the main dialog posts to itself.
#pragma once

#include <cstdint>

#include "corvane/platform/window.h"

namespace corvane::shell {

// Make the preview's reduced copy and run its first pass (after the first
// paint has shown "DATA TRANSFER ... PLEASE WAIT").
inline constexpr std::uint32_t kLoadPreviewMessage = platform::kWmUser + 0x180;
// Everything queued before it has been delivered: a render put off "until
// later" may run now.
inline constexpr std::uint32_t kRenderLaterMessage = platform::kWmUser + 0x181;

}  // namespace corvane::shell
