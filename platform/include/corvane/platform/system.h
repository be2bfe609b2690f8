#pragma once
// Time and system facts.

#include <cstdint>
#include <optional>
#include <string>

#include "corvane/platform/files.h"

namespace corvane::platform {

// Milliseconds since an arbitrary start, wrapping at 2^32 (GetTickCount).
// Portable builds: the headless windowing back-end's fake clock while that
// back-end is in use (ui_headless.h).
uint32_t TickCount();

// Waits (Sleep). While the headless back-end is in use it only moves the fake
// clock on.
void SleepMilliseconds(uint32_t milliseconds);

// Calendar time in UTC, as SYSTEMTIME holds it.
struct SystemTime {
  uint16_t year = 0;
  uint16_t month = 0;      // 1..12
  uint16_t dayOfWeek = 0;  // 0 = Sunday
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
};

SystemTime CurrentSystemTime();
FileTime CurrentFileTime();
SystemTime ToSystemTime(FileTime time);
// The same moment in the local time zone; nothing when it cannot be told
// (a time beyond what the system converts).
std::optional<SystemTime> ToLocalSystemTime(FileTime time);

// Bytes of memory this process can hope to use: the machine's physical
// memory, or less when the address space or a limit of the process is smaller.
uint64_t UsableMemoryBytes();

// The Windows folder (where editors keep .ini files). Portable stand-in:
// $CORVANE_WINDOWS_DIR, else $XDG_CONFIG_HOME/corvane (~/.config/corvane).
// Without a trailing separator.
std::string WindowsFolder();

// The folder where programs keep this user's own files: Windows' local
// application data folder (CSIDL_LOCAL_APPDATA); portable: $XDG_DATA_HOME,
// else ~/.local/share. Without a trailing separator; empty when there is none.
std::string UserDataFolder();

}  // namespace corvane::platform
