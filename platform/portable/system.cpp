#include <cerrno>
#include <ctime>
#include <cstdlib>

#include "corvane/platform/system.h"
#include "portable/ui/clock.h"

namespace corvane::platform {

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
  timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

FileTime CurrentFileTime() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ULL;
  return (static_cast<uint64_t>(now.tv_sec) + kSecondsFrom1601To1970) * 10000000ULL +
         static_cast<uint64_t>(now.tv_nsec) / 100;
}

SystemTime CurrentSystemTime() { return ToSystemTime(CurrentFileTime()); }

std::string WindowsFolder() {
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

}  // namespace corvane::platform
