#pragma once
// The module (DLL or program) that holds the platform code.
#include <windows.h>

namespace corvane::platform::win32 {

HMODULE OwnModule();

}  // namespace corvane::platform::win32
