/*
 * Hands out main-pass rows to workers from per-strip ranges that are each packed into one atomic
 * 64-bit word. NextRow takes from the worker's current strip. When that strip is used up, TakeOver
 * finds the strip with the most rows left, splits off its lower half with a compare-exchange, and
 * installs it as the worker's strip. No row is given out twice.
 */
#include "strip_schedule.h"

#include <algorithm>

namespace corvane {

StripSchedule::StripSchedule(const std::vector<int>& starts, int height)
    : count_(static_cast<int>(starts.size())), strips_(new Rows[starts.size()]) {
  // Each strip ends where the next begins, and the last one ends at height.
  for (int i = 0; i < count_; ++i) strips_[i].Set(starts[i], i + 1 < count_ ? starts[i + 1] : height);
}

std::vector<int> StripSchedule::EvenStarts(int height, int threads) {
  // There is at least one strip, even for height 0, and no more strips than rows.
  const int strips = std::max(1, std::min(threads, height));
  std::vector<int> starts(static_cast<std::size_t>(strips));
  // For height 10 and 3 threads the starts are 0, 3 and 6; the 64-bit product avoids overflow.
  for (int i = 0; i < strips; ++i) starts[i] = static_cast<int>(static_cast<long long>(height) * i / strips);
  return starts;
}

bool StripSchedule::Rows::Take(int& row) {
  std::uint64_t bits = bits_.load();
  for (;;) {
    const int next = static_cast<int>(bits >> 32);
    const int end = static_cast<int>(bits & 0xFFFFFFFFu);
    if (next >= end) return false;
    // On failure, compare_exchange_weak reloads bits and the loop retries with the current range.
    if (bits_.compare_exchange_weak(bits, Pack(next + 1, end))) {
      row = next;
      return true;
    }
  }
}

int StripSchedule::Rows::Remaining() const {
  const std::uint64_t bits = bits_.load();
  return static_cast<int>(bits & 0xFFFFFFFFu) - static_cast<int>(bits >> 32);
}

// Leaves the upper half (the rows next in line) to the strip's worker and
// hands over the lower half.
bool StripSchedule::Rows::SplitOff(int& first, int& end) {
  std::uint64_t bits = bits_.load();
  for (;;) {
    const int next = static_cast<int>(bits >> 32);
    end = static_cast<int>(bits & 0xFFFFFFFFu);
    // At least 8 rows (2·kMinimumHandOver) must remain to split.
    if (end - next < 2 * kMinimumHandOver) return false;
    // For next 10 and end 30, first is 20: the owner keeps 10–20 and the rows 20–30 are handed
    // over.
    first = next + (end - next) / 2;
    if (bits_.compare_exchange_weak(bits, Pack(next, first))) return true;
  }
}

bool StripSchedule::TakeOver(int strip) {
  for (;;) {
    int largest = -1;
    int most = 0;
    for (int i = 0; i < count_; ++i) {
      const int remaining = strips_[i].Remaining();
      if (remaining > most) {
        most = remaining;
        largest = i;
      }
    }
    if (largest < 0 || most < 2 * kMinimumHandOver) return false;
    int first = 0;
    int end = 0;
    // The split can fail if the strip's owner took rows after the scan, so the loop rescans.
    if (strips_[largest].SplitOff(first, end)) {
      strips_[strip].Set(first, end);
      return true;
    }
  }
}

bool StripSchedule::NextRow(int strip, int& row) {
  // A strip taken over lands in the worker's own, used-up strip.
  while (!strips_[strip].Take(row)) {
    if (!TakeOver(strip)) return false;
  }
  return true;
}

}  // namespace corvane
