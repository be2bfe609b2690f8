#pragma once
// A named single-instance guard: the first process to acquire a name holds it
// until it releases it or ends; others learn that it is taken. Windows: a named
// mutex; portable: a lock on a file in $XDG_RUNTIME_DIR (else /tmp).

#include <string_view>

namespace corvane::platform {

class InstanceGuard {
 public:
  enum class Result { Acquired, AlreadyRunning, Failed };

  InstanceGuard() = default;
  ~InstanceGuard();  // releases
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  Result Acquire(std::string_view name);
  void Release();

 private:
  void* mutex_ = nullptr;  // Windows
  int fd_ = -1;            // portable
};

}  // namespace corvane::platform
