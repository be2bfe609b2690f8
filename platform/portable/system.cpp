/*
 * Clock, sleep, calendar, memory and folder services for a POSIX build. Tick counts and sleeps
 * first ask the headless clock, so a test run can drive time itself, and only otherwise use the
 * monotonic clock and nanosleep. Wall-clock time is kept as FileTime, 100-nanosecond units counted
 * from 1601, and turned into calendar fields through localtime_r. Folder lookups read environment
 * variables and fall back to fixed paths.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <cstdlib>

#include "corvane/platform/system.h"
#include "portable/ui/clock.h"

namespace corvane::platform {

// The millisecond count is cut to 32 bits, so it wraps about every 49.7 days; a difference of two
// ticks taken in unsigned 32-bit arithmetic stays right across the wrap.
uint32_t portable::MonotonicMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
  return static_cast<uint32_t>(ms);
}

uint32_t TickCount() {
  if (std::optional<uint32_t> fake = portable::HeadlessClockNow()) return *fake;
  return portable::MonotonicMilliseconds();
}

void SleepMilliseconds(uint32_t milliseconds) {
  if (portable::HeadlessSleep(milliseconds)) return;
  // Example: 2500 ms becomes 2 s plus 500000000 ns. nanosleep writes the unslept remainder back
  // into wait, so an interrupting signal resumes only what is left.
  timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

FileTime CurrentFileTime() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Seconds are moved to the 1601 epoch and scaled to 100-ns units, then the nanoseconds are added
  // at one unit per 100 ns.
  constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ULL;
  return (static_cast<uint64_t>(now.tv_sec) + kSecondsFrom1601To1970) * 10000000ULL +
         static_cast<uint64_t>(now.tv_nsec) / 100;
}

SystemTime CurrentSystemTime() { return ToSystemTime(CurrentFileTime()); }

std::optional<SystemTime> ToLocalSystemTime(FileTime time) {
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
  const uint64_t since1601 = time / 10000000ULL;
  // The range Windows converts (up to the year 30827).
  if (since1601 > 0x7FFFFFFFFFFFFFFFULL / 10000000ULL) return std::nullopt;
  const auto seconds = static_cast<time_t>(static_cast<int64_t>(since1601) - kSecondsFrom1601To1970);
  tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  const int year = local.tm_year + 1900;
  // localtime_r may accept years outside the 1601 to 30827 range, so those are rejected here as
  // well.
  if (year < 1601 || year > 30827) return std::nullopt;
  // The milliseconds field comes from the FileTime itself: time / 10000 gives whole milliseconds,
  // and % 1000 keeps those within the second.
  return SystemTime{static_cast<uint16_t>(year),           static_cast<uint16_t>(local.tm_mon + 1),
                    static_cast<uint16_t>(local.tm_wday),  static_cast<uint16_t>(local.tm_mday),
                    static_cast<uint16_t>(local.tm_hour),  static_cast<uint16_t>(local.tm_min),
                    static_cast<uint16_t>(local.tm_sec),   static_cast<uint16_t>(time / 10000ULL % 1000)};
}

uint64_t UsableMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // Physical memory, or 1 GiB when sysconf cannot tell. A lower address-space limit wins, and a
  // 32-bit build caps the total at 3 GiB.
  uint64_t bytes = pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)
                                              : uint64_t{1} << 30;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < bytes)
    bytes = limit.rlim_cur;
  if constexpr (sizeof(void*) < 8) bytes = bytes < (uint64_t{3} << 30) ? bytes : (uint64_t{3} << 30);
  return bytes;
}

std::string WindowsFolder() {
  // The override counts only when non-empty; the XDG and HOME values count only when they are
  // absolute paths.
  if (const char* folder = std::getenv("CORVANE_WINDOWS_DIR"); folder != nullptr && folder[0] != '\0') {
    return folder;
  }
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/corvane";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return std::string(home) + "/.config/corvane";
  }
  return "/etc/corvane";
}

std::string UserDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return std::string(home) + "/.local/share";
  }
  // Empty when neither variable gives an absolute path.
  return {};
}

}  // namespace corvane::platform
