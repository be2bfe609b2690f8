/*
 * Asks the shell to open a path or address with its associated program in a maximized window.
 */
#include <windows.h>
#include <shellapi.h>

#include "corvane/platform/shell.h"

namespace corvane::platform {

bool OpenDocument(const std::string& pathOrAddress) {
  if (pathOrAddress.empty()) return false;
  HINSTANCE result = ShellExecuteA(nullptr, "open", pathOrAddress.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
  // Results above 32 mean success; lower values are error codes.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace corvane::platform
