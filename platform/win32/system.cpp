/*
 * Reads the system's clocks, converts file times to local calendar time, and reports usable memory
 * and two system folders. A FileTime is the 64-bit count of 100-nanosecond intervals since 1601
 * that FILETIME holds.
 */
#include <windows.h>
#include <shlobj.h>

#include "corvane/platform/system.h"

namespace corvane::platform {

// Milliseconds since boot in 32 bits, so it wraps after about 49.7 days.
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

std::optional<SystemTime> ToLocalSystemTime(FileTime time) {
  // Splits the 64-bit count back into low and high halves; a failed conversion gives nullopt.
  const FILETIME utc{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
  FILETIME local{};
  SYSTEMTIME st{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return std::nullopt;
  return SystemTime{st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

uint64_t UsableMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  // When the query fails, 1 GiB is assumed.
  if (!GlobalMemoryStatusEx(&status)) return uint64_t{1} << 30;
  // A 32-bit process may have far less address space than the machine has memory.
  return status.ullTotalPhys < status.ullTotalVirtual ? status.ullTotalPhys : status.ullTotalVirtual;
}

std::string WindowsFolder() {
  char folder[MAX_PATH + 1];
  UINT length = GetWindowsDirectoryA(folder, sizeof folder);
  // A length above MAX_PATH is the size the call needed, meaning the buffer was too small, so an
  // empty path is returned.
  if (length == 0 || length > MAX_PATH) return {};
  return std::string(folder, length);
}

std::string UserDataFolder() {
  char folder[MAX_PATH + 1] = {};
  // Any failure gives an empty path.
  if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return {};
  return folder;
}

}  // namespace corvane::platform
