#pragma once
// Threads that share out one job over the machine's processors. They are
// started for the job and joined before the object that started them is gone,
// so no thread and no handle outlives the call that needed them: a host may
// unload a plug-in as soon as its call has returned.
//
// Code run on these threads must touch no function-local static and no
// process-wide mutable state: the Windows builds guard function-local statics
// for one thread only (cmake/runtime/single_thread_statics.cpp).

#include <functional>

namespace corvane::platform {

constexpr int kMaxWorkerThreads = 64;

// How many threads a job over a whole image should use: $CORVANE_THREADS when
// it holds a whole number from 1 to kMaxWorkerThreads, else the number of
// processors this process may run on (at least 1).
int WorkerThreadCount();

// The same reading of a $CORVANE_THREADS value: 0 when it names no count.
int ParseWorkerThreadCount(const char* text);

// Lets a thread sleep until workers have news for it.
class WorkerSignal {
 public:
  WorkerSignal();
  ~WorkerSignal();
  WorkerSignal(const WorkerSignal&) = delete;
  WorkerSignal& operator=(const WorkerSignal&) = delete;

  // Wakes the waiting thread, or makes its next Wait return at once.
  void Notify();
  // Returns when Notify was called since the last Wait returned, or after
  // `milliseconds` at the latest.
  void Wait(unsigned milliseconds);

 private:
  struct State;
  State* state_;
};

// Threads that each run job(index) once, with index 0 .. started() - 1.
// Signals are kept for the thread that started them.
class WorkerThreads {
 public:
  // Starts up to `count` threads (fewer when the system refuses more; none
  // when count < 1).
  WorkerThreads(int count, std::function<void(int)> job);
  ~WorkerThreads();  // Join()
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  int started() const { return started_; }
  // Waits until every started thread has finished its job and is gone.
  void Join();
  // After Join: a job ended by an exception (it did not finish its work).
  bool failed() const { return failed_; }

  // What one thread runs; for the threads' entry function.
  struct Thread;
  static void Run(Thread& thread);

 private:
  std::function<void(int)> job_;
  Thread* threads_ = nullptr;
  int started_ = 0;
  bool joined_ = false;
  bool failed_ = false;
};

}  // namespace corvane::platform
