/*
 * Gives the warning text for a screen narrower or lower than the smallest allowed size, or nothing
 * when both sides are large enough.
 */
#include "corvane/shell/screen_check.h"

#include <cstdio>

namespace corvane::shell {

std::optional<std::string> SmallScreenWarning(platform::Size screen) {
  if (screen.width >= kSmallestScreenWidth && screen.height >= kSmallestScreenHeight) return std::nullopt;
  char text[96];
  std::snprintf(text, sizeof text, "You are using %i x %i screen resolution.\n It is not enough for this filter.",
                screen.width, screen.height);
  return std::string(text);
}

}  // namespace corvane::shell
