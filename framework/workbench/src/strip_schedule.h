// Which rows of the main pass each worker renders. The rows are cut into
// strips, one per worker: worker i starts with strip i and renders it top to
// bottom; when it is through, it takes over the lower half (the rows further
// down) of the largest strip still under way. So a worker slowed down (the
// machine is busy) hands rows over to the others, and each strip costs its
// worker one fresh start.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace corvane {

class StripSchedule {
 public:
  // A strip is worth splitting when at least twice this many rows remain:
  // a fresh start recomputes a row or two above the strip.
  static constexpr int kMinimumHandOver = 4;

  // `starts`: the first row of each strip, ascending from 0, each below `height`.
  StripSchedule(const std::vector<int>& starts, int height);

  // Even strips for `threads` threads (at most one per row).
  static std::vector<int> EvenStarts(int height, int threads);

  int strips() const { return count_; }

  // The next row for the worker whose current strip is `strip` (at first the
  // worker's own number). False when no row is left.
  bool NextRow(int strip, int& row);

 private:
  // A strip's rows not yet taken, [next, end), in one word so that its
  // worker and a worker taking half of it never both get a row.
  class Rows {
   public:
    void Set(int next, int end) { bits_.store(Pack(next, end)); }
    bool Take(int& row);
    int Remaining() const;
    bool SplitOff(int& first, int& end);

   private:
    static std::uint64_t Pack(int next, int end) {
      return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(next)) << 32) | static_cast<std::uint32_t>(end);
    }
    std::atomic<std::uint64_t> bits_{0};
  };

  bool TakeOver(int strip);

  int count_ = 0;
  std::unique_ptr<Rows[]> strips_;
};

}  // namespace corvane
