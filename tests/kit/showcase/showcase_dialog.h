#pragma once
// The kit's showcase: a dialog with every control kind of the kit in each of
// its states, used by the tests and worth opening to judge the look. It
// reports every notification it receives and ends with IDOK (the green check,
// Enter) or IDCANCEL (the red cross, Escape, the close box).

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
