#include "corvane/platform/console.h"

#include <windows.h>

namespace corvane::platform {

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

// Windows has no file-size limit signal: such writes already fail.
void FailWritesPastFileSizeLimit() {}

}  // namespace corvane::platform
