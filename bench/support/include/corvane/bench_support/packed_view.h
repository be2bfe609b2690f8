// The pixel view a host hands over for packed RGB buffers (no row padding,
// no selection mask).
#pragma once

#include <cstdint>

#include "corvane/workbench/pixel_view.h"

namespace corvane::bench_support {

PixelView PackedRgbView(const std::uint8_t* source, std::uint8_t* destination, int width, int height);

}  // namespace corvane::bench_support
