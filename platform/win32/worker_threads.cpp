#include <windows.h>
#include <process.h>

#include <new>

#include "corvane/platform/worker_threads.h"
#include "shared/worker_threads_os.h"

namespace corvane::platform {

int WorkerThreadCount() {
  // The process's own copy of the environment: the C runtime's copy misses
  // what was set after it started.
  char text[16] = {};
  const DWORD length = GetEnvironmentVariableA("CORVANE_THREADS", text, sizeof text);
  if (length > 0 && length < sizeof text) {
    if (const int chosen = ParseWorkerThreadCount(text)) return chosen;
  }
  // The processors this process may run on.
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  int count = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
    for (; process != 0; process &= process - 1) ++count;
  }
  if (count < 1) {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    count = static_cast<int>(info.dwNumberOfProcessors);
  }
  if (count < 1) count = 1;
  return count < kMaxWorkerThreads ? count : kMaxWorkerThreads;
}

// A slim lock and a condition variable: neither holds a handle.
struct WorkerSignal::State {
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE wake = CONDITION_VARIABLE_INIT;
  bool pending = false;
};

WorkerSignal::WorkerSignal() : state_(new (std::nothrow) State) {}

WorkerSignal::~WorkerSignal() { delete state_; }

void WorkerSignal::Notify() {
  if (!state_) return;
  AcquireSRWLockExclusive(&state_->lock);
  state_->pending = true;
  ReleaseSRWLockExclusive(&state_->lock);
  WakeConditionVariable(&state_->wake);
}

void WorkerSignal::Wait(unsigned milliseconds) {
  if (!state_) {
    // Without its state (memory was short when it was made) the signal polls.
    Sleep(1);
    return;
  }
  const DWORD start = GetTickCount();
  AcquireSRWLockExclusive(&state_->lock);
  while (!state_->pending) {
    const DWORD waited = GetTickCount() - start;
    if (waited >= milliseconds) break;
    if (!SleepConditionVariableSRW(&state_->wake, &state_->lock, milliseconds - waited, 0)) break;
  }
  state_->pending = false;
  ReleaseSRWLockExclusive(&state_->lock);
}

namespace {

// Through the C runtime's own start, so that its per-thread data is set up
// and released with the thread.
unsigned __stdcall RunWorker(void* argument) {
  WorkerThreads::Run(*static_cast<WorkerThreads::Thread*>(argument));
  return 0;
}

}  // namespace

bool workers::Start(WorkerThreads::Thread& thread) {
  const std::uintptr_t handle = _beginthreadex(nullptr, 0, RunWorker, &thread, 0, nullptr);
  thread.handle = handle;
  return handle != 0;
}

// The thread is waited for until it is gone (the loader has told every module
// it left), then its handle is closed.
void workers::Join(WorkerThreads::Thread& thread) {
  const HANDLE handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(thread.handle));
  WaitForSingleObject(handle, INFINITE);
  CloseHandle(handle);
}

}  // namespace corvane::platform
