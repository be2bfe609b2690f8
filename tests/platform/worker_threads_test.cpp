// Worker threads: how many, that each job runs once, and that none outlives its object.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "corvane/platform/worker_threads.h"

namespace {

using namespace corvane::platform;

// Counts the entries under /proc/self/task, where Linux keeps one per thread of the process, so
// the tests can see threads being started and joined.
int ThreadsOfThisProcess() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// The cases mark the accepted range as 1 to 64: 65, 0, negatives, empty text, trailing letters and
// a number too large for int all give 0, while spaces around a number are allowed.
TEST(WorkerThreads, CountComesFromTheEnvironmentOrTheProcessors) {
  struct Case {
    const char* text;
    int count;
  };
  const Case cases[] = {{"1", 1},  {"16", 16}, {" 7 ", 7}, {"64", 64}, {"65", 0},    {"0", 0},
                        {"-2", 0}, {"", 0},    {"3x", 0},  {"x", 0},   {"99999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(ParseWorkerThreadCount(c.text), c.count) << "'" << c.text << "'";
  EXPECT_EQ(ParseWorkerThreadCount(nullptr), 0);

  ::setenv("CORVANE_THREADS", "5", 1);
  EXPECT_EQ(WorkerThreadCount(), 5);
  ::setenv("CORVANE_THREADS", "many", 1);
  // An unparsable variable is treated like an absent one, so the value read here is the machine's
  // own count, checked below against the unset case and the processor count.
  const int machine = WorkerThreadCount();
  ::unsetenv("CORVANE_THREADS");
  EXPECT_EQ(WorkerThreadCount(), machine);
  EXPECT_GE(machine, 1);
  EXPECT_LE(machine, static_cast<int>(std::thread::hardware_concurrency()));
}

TEST(WorkerThreads, EachIndexRunsOnceAndNoThreadOutlivesTheObject) {
  // A sanitizer's runtime starts a helper thread of its own with the first
  // thread: let it do so before counting.
  std::thread([] {}).join();
  const int before = ThreadsOfThisProcess();
  for (int count : {1, 3, 16}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    std::atomic<int> peak{0};
    {
      WorkerThreads threads(count, [&](int index) {
        runs[static_cast<std::size_t>(index)].fetch_add(1);
        int seen = ThreadsOfThisProcess();
        // Raises peak to the largest count any job saw; on failure compare_exchange_weak reloads
        // old, and the loop ends once seen is no longer above it.
        for (int old = peak.load(); seen > old && !peak.compare_exchange_weak(old, seen);) {
        }
      });
      EXPECT_EQ(threads.started(), count);
      threads.Join();
      EXPECT_FALSE(threads.failed());
      // Join must leave no worker behind: the count is back to what it was before any were
      // started.
      EXPECT_EQ(ThreadsOfThisProcess(), before) << count;
    }
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
    // A peak above the starting count shows the jobs ran while extra threads existed.
    EXPECT_GT(peak.load(), before);
  }
  // With a count of 0 no thread starts, so this job, which would fail the test, never runs.
  WorkerThreads none(0, [](int) { FAIL() << "no thread was asked for"; });
  EXPECT_EQ(none.started(), 0);
}

TEST(WorkerThreads, AJobThatThrowsIsReportedNotFatal) {
  WorkerThreads threads(2, [](int index) {
    // Only job 1 throws; Join still returns and the failure is reported through failed() instead
    // of ending the process.
    if (index == 1) throw std::runtime_error("broken job");
  });
  threads.Join();
  EXPECT_TRUE(threads.failed());
}

TEST(WorkerSignal, WakesTheWaiterOrTimesOut) {
  using Clock = std::chrono::steady_clock;
  WorkerSignal signal;
  // A notice given before the wait is not lost.
  signal.Notify();
  auto start = Clock::now();
  // The notice given before this wait is kept, so a 5000 ms wait returns well within a second.
  signal.Wait(5000);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000));

  start = Clock::now();
  // No notice is pending now, so this wait runs out its 30 ms, checked between 25 ms and 2 s.
  signal.Wait(30);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(25));
  EXPECT_LT(waited, std::chrono::milliseconds(2000));

  std::atomic<bool> woken{false};
  WorkerThreads notifier(1, [&](int) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    woken = true;
    signal.Notify();
  });
  start = Clock::now();
  while (!woken.load()) signal.Wait(5000);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
}

}  // namespace
