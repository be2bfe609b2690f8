// The warning that a screen is too small for the larger filter dialogs.
#pragma once

#include <optional>
#include <string>

#include "corvane/platform/surface.h"

namespace corvane::shell {

inline constexpr int kSmallestScreenWidth = 1000;
inline constexpr int kSmallestScreenHeight = 740;
inline constexpr const char* kSmallScreenCaption = "Warning!";

// The text to show for a screen below 1000 x 740 (with its width and height
// filled in); nothing for a screen that is large enough.
std::optional<std::string> SmallScreenWarning(platform::Size screen);

}  // namespace corvane::shell
