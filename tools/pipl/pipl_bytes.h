// The PiPL resource that tells an image editor what a filter plug-in is:
// kind, display name, menu category, version, entry point, colour mode,
// enabling condition and how each filter case is handled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::tools {

constexpr const char* kPiplCategory = "Corvane";

// The bytes of the resource (Windows layout) for the filter `displayName`
// (at most 255 characters).
std::vector<std::uint8_t> BuildPipl(const std::string& displayName);

}  // namespace corvane::tools
