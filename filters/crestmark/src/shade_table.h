// The emblem renderer's shade table: the ripple filter's brightness curve at
// the key that leaves the shade levels as they are (first 100, second 0). It
// depends on constants only, so it is built once, a few rows per image row of
// the first pass, and kept while the library stays loaded.
#pragma once

#include <cstdint>

#include "corvane/presets/control_values.h"
#include "corvane/workbench/shade_table.h"

namespace corvane::crestmark {

constexpr std::int32_t kShadeKey = EncodeRange(100, 0);

// The one table of the loaded library.
CurveShadeTable& LoadedShadeTable();

}  // namespace corvane::crestmark
