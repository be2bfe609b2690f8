#pragma once
// The checks of the Win32 platform program: a failed condition is printed
// with its line and counted; main reports the count.
#include <cstdio>

namespace corvane::platform_check {

inline int g_failures = 0;

inline void Check(bool ok, const char* what, const char* file, int line) {
  if (!ok) {
    std::printf("FAILED %s:%d: %s\n", file, line, what);
    ++g_failures;
  }
}

// Each group of checks, in the order main runs them.
void CheckRegistry();
void CheckResources();
void CheckSystem();
void CheckSurfaces();
void CheckDialogs();
void CheckChoosers();

}  // namespace corvane::platform_check

#define CHECK(condition) ::corvane::platform_check::Check((condition), #condition, __FILE__, __LINE__)
