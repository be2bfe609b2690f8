#pragma once
// A surface as a PNG file (8-bit RGB, no time stamp, so the same picture
// always gives the same bytes with the same libpng and zlib).

#include <string>

#include "corvane/platform/surface.h"

namespace corvane::platform::portable {

bool WriteSurfacePng(const Surface& surface, const std::string& path);

}  // namespace corvane::platform::portable
