#pragma once
// The kit's test dialog: the skin with a few test controls, a drop-down list
// and the hint line. It reports every notification it receives and ends with
// IDOK (the green check, Enter) or IDCANCEL (the Cancel button, Escape, the
// close box).

#include <cstdint>
#include <vector>

#include "corvane/platform/resources.h"
#include "corvane/platform/window.h"

namespace corvane::showcase {

struct ShowcaseRun {
  intptr_t result = -1;                // what the dialog ended with (-1: it did not open)
  std::vector<int32_t> notifications;  // command numbers of message 0x500, in order
};

ShowcaseRun RunShowcase(const platform::ResourceModule& module, platform::Window owner = nullptr);

}  // namespace corvane::showcase
