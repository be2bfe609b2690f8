// Asking the host's colour picker for a colour.
#pragma once

#include <cstdint>

#include "corvane/host/plugin_interface.h"

namespace corvane::host {

// Shows the host's picker starting at `rgb` (red, green, blue). True with the
// picked colour in `rgb`; false, and `rgb` unchanged, when the host has no
// picker or the user cancelled it.
bool PickHostColor(const FilterRecord& record, std::uint8_t rgb[3]);

}  // namespace corvane::host
