/*
 * Shows a modal message box with a single OK button over the given owner window.
 */
#include <windows.h>

#include <string>

#include "corvane/platform/notice.h"

namespace corvane::platform {

void ShowNotice(std::intptr_t owner, std::string_view text, std::string_view caption) {
  MessageBoxA(reinterpret_cast<HWND>(owner), std::string(text).c_str(), std::string(caption).c_str(),
              MB_OK);
}

}  // namespace corvane::platform
