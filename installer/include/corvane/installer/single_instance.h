#pragma once
// Only one copy of the installer runs at a time: the first holds a named
// guard (a mutex named " " on Windows) until it ends.

#include "corvane/platform/instance_guard.h"

namespace corvane::installer {

inline constexpr const char* kInstanceGuardName = " ";

class SingleInstanceGuard {
 public:
  // False when another copy holds the guard. A guard that cannot be made at
  // all does not keep this copy from running.
  bool Acquire();
  void Release() { guard_.Release(); }

 private:
  platform::InstanceGuard guard_;
};

}  // namespace corvane::installer
