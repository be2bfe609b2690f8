#include "corvane/platform/console.h"

#include <windows.h>

namespace corvane::platform {

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace corvane::platform
