// The main pass in strips on worker threads, shared by the full-image pass
// and the dialog's preview passes.
#pragma once

#include <atomic>
#include <climits>
#include <memory>
#include <new>
#include <vector>

#include "corvane/platform/worker_threads.h"
#include "corvane/workbench/full_image_pass.h"
#include "pass_loop.h"
#include "strip_schedule.h"

namespace corvane {

// How often a worker looks whether the pass was stopped, in pixels.
constexpr int kColumnsBetweenStopChecks = 16;
// The host's thread waits for news at most this long before it looks itself.
constexpr unsigned kWaitMilliseconds = 20;

// The main pass in strips on worker threads, while this thread makes the
// policy's calls: before main-pass row r, once r rows are done (rows are done
// out of order, so "row r" is the r-th row finished). The calls, their order
// and their values are those of one thread. Besides the pass loop's
// requirements (pass_loop.h) the policy provides
//   bool CallsBeforeMainRow(int row) const   BeforeRow(kMain) comes before `row`
// and its calls touch nothing the workers use.
template <class Policy>
class ParallelMainPass {
 public:
  // One worker per strip of `schedule`, each rendering with its own rows.
  ParallelMainPass(Workbench& wb, std::vector<std::unique_ptr<MainPassRows>> rows, const std::vector<int>& starts)
      : wb_(wb), rows_(std::move(rows)), schedule_(starts, wb.view.height) {}

  // False when the host stopped the pass or a worker failed (`failed`), or
  // when not every worker could be started (started() < workers asked for;
  // the workers that were started have stopped, their rows are incomplete).
  bool Run(Policy& policy, bool& failed) {
    const int count = static_cast<int>(rows_.size());
    platform::WorkerThreads workers(count, [this](int index) { Work(index); });
    started_ = workers.started();
    failed = false;
    if (started_ < count) {
      stop_.store(true);
      return false;
    }
    const bool completed = CallHost(policy);
    if (!completed) stop_.store(true);
    workers.Join();  // every worker has stopped and is gone
    failed = workers.failed() || (completed && done_.load() != wb_.view.height);
    return completed && !failed;
  }

  int started() const { return started_; }

 private:
  void Work(int index) {
    MainPassRows& rows = *rows_[index];
    const int width = wb_.view.width;
    int row = 0;
    int previous = -2;
    while (schedule_.NextRow(index, row)) {
      if (row != previous + 1) rows.StartAt(row);
      for (int column = 0; column < width; column += kColumnsBetweenStopChecks) {
        if (stop_.load(std::memory_order_relaxed)) return Finish();
        const int end = column + kColumnsBetweenStopChecks < width ? column + kColumnsBetweenStopChecks : width;
        rows.Pixels(row, column, end);
      }
      previous = row;
      if (done_.fetch_add(1) + 1 >= awaited_.load()) news_.Notify();
    }
    Finish();
  }

  void Finish() {
    finished_.fetch_add(1);
    news_.Notify();
  }

  bool CallHost(Policy& policy) {
    const int height = wb_.view.height;
    const int width = wb_.view.width;
    for (int row = 0; row < height; ++row) {
      if (!policy.CallsBeforeMainRow(row)) continue;
      if (!AwaitRows(row)) return true;  // the workers ended early: Run tells
      wb_.row = row;
      if (!policy.BeforeRow(PassKind::kMain, wb_)) return false;
      if (!policy.ChecksEachPixel(PassKind::kMain, wb_)) continue;
      for (wb_.column = 0; wb_.column < width; ++wb_.column) {
        if (!policy.BeforePixel(wb_)) return false;
      }
    }
    return true;
  }

  // Waits until `rows` rows are done; false when every worker has ended first.
  bool AwaitRows(int rows) {
    awaited_.store(rows);
    while (done_.load() < rows) {
      if (finished_.load() == started_) {
        awaited_.store(INT_MAX);
        return done_.load() >= rows;
      }
      news_.Wait(kWaitMilliseconds);
    }
    awaited_.store(INT_MAX);
    return true;
  }

  Workbench& wb_;
  std::vector<std::unique_ptr<MainPassRows>> rows_;
  StripSchedule schedule_;
  platform::WorkerSignal news_;
  int started_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> done_{0};
  std::atomic<int> finished_{0};
  std::atomic<int> awaited_{INT_MAX};
};

enum class MainPassOutcome { kDone, kCancelled, kFailed, kNotRun };

// The main pass on this thread through the engine's rows: the policy's calls
// of RunMainPass (pass_loop.h), with a row's pixels in one call where the
// policy does not look between them.
template <class Policy>
MainPassOutcome RunMainPassOnThisThread(Workbench& wb, Policy& policy, MainPassRows& rows) {
  const int height = wb.view.height;
  const int width = wb.view.width;
  rows.StartAt(0);
  for (wb.row = 0; wb.row < height; ++wb.row) {
    if (!policy.BeforeRow(PassKind::kMain, wb)) return MainPassOutcome::kCancelled;
    if (!policy.ChecksEachPixel(PassKind::kMain, wb)) {
      rows.Pixels(wb.row, 0, width);
      continue;
    }
    for (wb.column = 0; wb.column < width; ++wb.column) {
      if (!policy.BeforePixel(wb)) return MainPassOutcome::kCancelled;
      rows.Pixels(wb.row, wb.column, wb.column + 1);
    }
  }
  return MainPassOutcome::kDone;
}

// The main pass through the rows the engine offers: in strips on worker
// threads, or with one strip on this thread (a row at a time costs less than
// a PixelHook call per pixel). kNotRun when the engine offers no rows, memory
// is short or the workers could not all start: RunMainPass does it then.
template <class Policy>
MainPassOutcome RunMainPassInRows(Workbench& wb, Policy& policy, const PassThreads& threads) {
  const int height = wb.view.height;
  std::vector<int> starts = threads.stripStarts;
  if (starts.empty()) {
    const int count = threads.count > 0 ? threads.count : platform::WorkerThreadCount();
    starts = StripSchedule::EvenStarts(height, count < platform::kMaxWorkerThreads ? count : platform::kMaxWorkerThreads);
  }
  if (height < 2) return MainPassOutcome::kNotRun;

  try {
    const PassPositions positions = PassPositions::Of(wb);
    if (starts.size() < 2) {
      std::unique_ptr<MainPassRows> rows = wb.engine().NewMainPassRows(wb, positions);
      if (!rows) return MainPassOutcome::kNotRun;
      return RunMainPassOnThisThread(wb, policy, *rows);
    }
    std::vector<std::unique_ptr<MainPassRows>> rows;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      std::unique_ptr<MainPassRows> strip = wb.engine().NewMainPassRows(wb, positions);
      if (!strip) return MainPassOutcome::kNotRun;  // memory is short: one thread needs none
      rows.push_back(std::move(strip));
    }
    ParallelMainPass<Policy> pass(wb, std::move(rows), starts);
    bool failed = false;
    if (pass.Run(policy, failed)) return MainPassOutcome::kDone;
    // The system would not start every worker: the host's thread renders all.
    if (pass.started() < static_cast<int>(starts.size())) return MainPassOutcome::kNotRun;
    return failed ? MainPassOutcome::kFailed : MainPassOutcome::kCancelled;
  } catch (const std::bad_alloc&) {
    return MainPassOutcome::kNotRun;  // one thread needs no more memory
  }
}

}  // namespace corvane
