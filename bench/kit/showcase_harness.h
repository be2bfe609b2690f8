#pragma once
// The kit's showcase dialog, opened headless for a benchmark: the body runs
// inside the dialog's loop once it is idle (painted, ready for input), with
// the dialog's window; the dialog is cancelled afterwards.

#include <functional>

#include "corvane/platform/window.h"

namespace corvane::kit_bench {

void WithShowcase(const std::function<void(platform::Window dialog)>& body);

}  // namespace corvane::kit_bench
