#pragma once
// What WorkerThreads asks of each operating system (portable/ and win32/).

#include <cstdint>
#include <functional>

#include "corvane/platform/worker_threads.h"

namespace corvane::platform {

struct WorkerThreads::Thread {
  std::uint64_t handle;  // the system's thread id or handle
  const std::function<void(int)>* job;
  int index;
  bool failed;
};

namespace workers {

// Starts a thread that calls WorkerThreads::Run(thread); false when the system refuses.
bool Start(WorkerThreads::Thread& thread);
// Waits until the thread has ended and is gone, and lets go of it.
void Join(WorkerThreads::Thread& thread);

}  // namespace workers
}  // namespace corvane::platform
