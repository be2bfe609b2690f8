/*
 * Supplies the POSIX side of the worker threads. It chooses how many threads to run, provides a
 * one-shot wake-up signal built on a mutex and a monotonic condition variable, and starts and
 * joins the pthreads that run WorkerThreads::Run. Each pthread_t is byte-copied into the thread
 * record's 64-bit handle field, whose size a static_assert checks.
 */
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "corvane/platform/worker_threads.h"
#include "shared/worker_threads_os.h"

namespace corvane::platform {

int WorkerThreadCount() {
  // A valid CORVANE_THREADS value wins. Otherwise the count comes from the affinity mask, then
  // from the online processor count, never below 1, and capped at kMaxWorkerThreads.
  if (const int chosen = ParseWorkerThreadCount(std::getenv("CORVANE_THREADS"))) return chosen;
  // The processors this process may run on (taskset and container limits).
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  int count = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
  if (count < 1) count = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
  if (count < 1) count = 1;
  return count < kMaxWorkerThreads ? count : kMaxWorkerThreads;
}

struct WorkerSignal::State {
  pthread_mutex_t lock;
  pthread_cond_t wake;
  bool pending = false;
};

WorkerSignal::WorkerSignal() : state_(new (std::nothrow) State) {
  if (!state_) return;
  pthread_mutex_init(&state_->lock, nullptr);
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  // Timed waits are measured on the monotonic clock, so a change to the wall clock neither
  // stretches nor shortens a Wait.
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_cond_init(&state_->wake, &attributes);
  pthread_condattr_destroy(&attributes);
}

WorkerSignal::~WorkerSignal() {
  if (!state_) return;
  pthread_cond_destroy(&state_->wake);
  pthread_mutex_destroy(&state_->lock);
  delete state_;
}

void WorkerSignal::Notify() {
  if (!state_) return;
  pthread_mutex_lock(&state_->lock);
  state_->pending = true;
  pthread_cond_signal(&state_->wake);
  pthread_mutex_unlock(&state_->lock);
}

// A Notify made before the Wait is not lost: the pending flag makes the wait return at once, and
// every return clears the flag.
void WorkerSignal::Wait(unsigned milliseconds) {
  if (!state_) {
    // Without its state (memory was short when it was made) the signal polls.
    timespec pause{0, 1000000L};
    ::nanosleep(&pause, nullptr);
    return;
  }
  timespec until{};
  ::clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += milliseconds / 1000;
  // Example: 2500 ms adds 2 seconds and 500000000 nanoseconds; a sum past one second carries into
  // tv_sec below.
  until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  pthread_mutex_lock(&state_->lock);
  while (!state_->pending) {
    // Spurious wake-ups loop back while nothing is pending, and a timeout ends the wait.
    if (pthread_cond_timedwait(&state_->wake, &state_->lock, &until) == ETIMEDOUT) break;
  }
  state_->pending = false;
  pthread_mutex_unlock(&state_->lock);
}

namespace {

extern "C" void* RunWorker(void* argument) {
  WorkerThreads::Run(*static_cast<WorkerThreads::Thread*>(argument));
  return nullptr;
}

}  // namespace

bool workers::Start(WorkerThreads::Thread& thread) {
  static_assert(sizeof(pthread_t) <= sizeof thread.handle);
  // Workers block every signal, so that a signal reaches the thread that
  // started them (the host's Ctrl-C handler, for one).
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  // The new thread inherits this full mask; the caller's own mask is restored right after
  // pthread_create.
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  pthread_t id;
  const bool started = pthread_create(&id, nullptr, RunWorker, &thread) == 0;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (started) {
    // Zeroed first because pthread_t may be smaller than the handle field.
    thread.handle = 0;
    std::memcpy(&thread.handle, &id, sizeof id);
  }
  return started;
}

void workers::Join(WorkerThreads::Thread& thread) {
  pthread_t id;
  std::memcpy(&id, &thread.handle, sizeof id);
  pthread_join(id, nullptr);
}

}  // namespace corvane::platform
