/*
 * Parses the thread-count setting and runs one job on a fixed set of threads, passing each thread
 * its index. Failures are gathered when the threads are joined.
 */
#include <new>

#include "corvane/platform/worker_threads.h"
#include "shared/worker_threads_os.h"

namespace corvane::platform {

int ParseWorkerThreadCount(const char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ') ++text;
  int count = 0;
  bool digits = false;
  for (; *text >= '0' && *text <= '9'; ++text) {
    digits = true;
    count = count * 10 + (*text - '0');
    if (count > kMaxWorkerThreads) return 0;
  }
  while (*text == ' ') ++text;
  // Spaces around the digits are allowed. Any other character, zero, or a value above
  // kMaxWorkerThreads gives 0, and WorkerThreadCount then falls back to the processor count.
  return digits && *text == '\0' && count >= 1 ? count : 0;
}

void WorkerThreads::Run(Thread& thread) {
  try {
    (*thread.job)(thread.index);
  } catch (...) {
    thread.failed = true;
  }
}

WorkerThreads::WorkerThreads(int count, std::function<void(int)> job) : job_(std::move(job)) {
  if (count < 1) return;
  if (count > kMaxWorkerThreads) count = kMaxWorkerThreads;
  threads_ = new (std::nothrow) Thread[count];
  if (!threads_) return;
  for (int i = 0; i < count; ++i) {
    Thread& thread = threads_[started_];
    thread.job = &job_;
    thread.index = started_;
    thread.failed = false;
    // Once the system refuses a thread, no more are tried, and only the started_ threads are
    // joined.
    if (!workers::Start(thread)) break;
    ++started_;
  }
}

WorkerThreads::~WorkerThreads() {
  Join();
  delete[] threads_;
}

void WorkerThreads::Join() {
  if (joined_) return;
  joined_ = true;
  for (int i = 0; i < started_; ++i) {
    workers::Join(threads_[i]);
    failed_ = failed_ || threads_[i].failed;
  }
}

}  // namespace corvane::platform
