// Messages the user must see (fixed texts in a message box). A run without
// any user interface passes none, and the messages are dropped.
#pragma once

#include <cstdint>

namespace corvane::host {

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // `caption` may be empty; `owner` is the owning window or 0.
  virtual void ShowError(const char* text, const char* caption, std::intptr_t owner) = 0;
};

}  // namespace corvane::host
