// Messages the user must see (fixed texts in a message box). A caller that
// may show none (a test) passes none, and the messages are dropped.
#pragma once

#include <cstdint>

#include "corvane/platform/window.h"

namespace corvane::host {

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // `caption` may be empty; `owner` is the owning window or 0.
  virtual void ShowError(const char* text, const char* caption, std::intptr_t owner) = 0;
};

// The plug-in's messages: a message box with the error icon, owned by `owner`
// (one of our windows) or by none.
class MessageBoxMessages final : public UserMessages {
 public:
  void ShowError(const char* text, const char* caption, std::intptr_t owner) override {
    platform::ShowMessageBox(reinterpret_cast<platform::Window>(owner), text, caption, platform::MessageIcon::Error);
  }
};

}  // namespace corvane::host
