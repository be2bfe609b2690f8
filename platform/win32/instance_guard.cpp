/*
 * Detects a second running instance through a named mutex: Acquire creates and holds it or reports
 * AlreadyRunning, and Release or the destructor lets it go.
 */
#include <windows.h>

#include <string>

#include "corvane/platform/instance_guard.h"

namespace corvane::platform {

InstanceGuard::~InstanceGuard() { Release(); }

InstanceGuard::Result InstanceGuard::Acquire(std::string_view name) {
  Release();
  HANDLE mutex = CreateMutexA(nullptr, TRUE, std::string(name).c_str());
  if (mutex == nullptr) return Result::Failed;
  // Opening an existing name still returns a handle, with ERROR_ALREADY_EXISTS set; that handle is
  // closed so only the first holder keeps one.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return Result::AlreadyRunning;
  }
  mutex_ = mutex;
  return Result::Acquired;
}

void InstanceGuard::Release() {
  if (mutex_ == nullptr) return;
  ReleaseMutex(static_cast<HANDLE>(mutex_));
  CloseHandle(static_cast<HANDLE>(mutex_));
  mutex_ = nullptr;
}

}  // namespace corvane::platform
