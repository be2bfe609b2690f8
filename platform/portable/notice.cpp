/*
 * Writes a notice to standard error as one line, with the caption and a colon in front when a
 * caption is given.
 */
#include <cstdio>

#include "corvane/platform/notice.h"

namespace corvane::platform {

void ShowNotice(std::intptr_t, std::string_view text, std::string_view caption) {
  if (caption.empty()) {
    // Uses %.*s with an explicit length because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  } else {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
  }
}

}  // namespace corvane::platform
