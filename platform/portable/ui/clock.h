#pragma once
// The clock of the windowing service. The headless back-end runs on a fake
// clock so that pictures, timers and logs of a run are the same every time;
// TickCount and SleepMilliseconds of system.h follow it while that back-end is
// in use.

#include <cstdint>
#include <optional>

namespace corvane::platform::portable {

// The machine's monotonic milliseconds (system.cpp).
uint32_t MonotonicMilliseconds();

// The fake clock when the headless back-end is in use, else nullopt.
std::optional<uint32_t> HeadlessClockNow();
// Moves the fake clock on and returns true when the headless back-end is in
// use; false otherwise (the caller really waits).
bool HeadlessSleep(uint32_t milliseconds);

}  // namespace corvane::platform::portable
