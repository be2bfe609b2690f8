#include <windows.h>

#include "corvane/platform/system.h"

namespace corvane::platform {

uint32_t TickCount() { return GetTickCount(); }

void SleepMilliseconds(uint32_t milliseconds) { Sleep(milliseconds); }

FileTime CurrentFileTime() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

SystemTime CurrentSystemTime() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return {now.wYear, now.wMonth, now.wDayOfWeek, now.wDay,
          now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

std::string WindowsFolder() {
  char folder[MAX_PATH + 1];
  UINT length = GetWindowsDirectoryA(folder, sizeof folder);
  if (length == 0 || length > MAX_PATH) return {};
  return std::string(folder, length);
}

}  // namespace corvane::platform
