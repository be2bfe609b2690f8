// A 256 x 256 table of shaded channel values: entry (value, level) is a source
// channel value under a shade level. Its formula has a key (a slot value the
// shading depends on); building it costs 65536 powers, so it is built a few
// source values per image row during the first sweep of a pass and kept while
// the key stays the same.
#pragma once

#include <algorithm>
#include <cstdint>

namespace corvane {

constexpr int kShadeLevels = 256;

// Fills the entries of source value `value` at every shade level, for `key`.
using ShadeRowFormula = void (*)(std::int32_t key, int value, std::uint8_t* byLevel);

// The brightness curve of the ripple and emblem engines. The key is a range
// value: the first thumb sets the curve's end, the second lifts its start.
std::uint8_t CurveShade(std::int32_t key, int value, int level);
void CurveShadeRow(std::int32_t key, int value, std::uint8_t* byLevel);

template <ShadeRowFormula kFormula>
class ShadeTable {
 public:
  // One build step of a pass `passHeight` rows high: max(1, 512 / passHeight)
  // source values, so the table is complete within the pass's first sweep
  // whatever its height. A table finished on a pass's last row is marked
  // complete on the next step, which builds nothing.
  void Step(std::int32_t key, int passHeight) {
    if (completeKey_ == key) return;
    if (buildingKey_ != key) {
      // Rows of another key are about to be overwritten: the table no longer
      // holds the key it last completed, or a pass that goes back to that key
      // would shade with a mix of both.
      nextValue_ = 0;
      buildingKey_ = key;
      completeKey_ = -1;
    }
    const int values = std::max(1, kValuesPerPass / std::max(1, passHeight));
    std::uint8_t row[kShadeLevels];
    for (int value = nextValue_; value < nextValue_ + values; ++value) {
      if (value >= kShadeLevels) {
        nextValue_ = kShadeLevels;
        break;
      }
      kFormula(key, value, row);
      for (int level = 0; level < kShadeLevels; ++level) cells_[level][value] = row[level];
    }
    if (nextValue_ >= kShadeLevels) {
      nextValue_ = 0;
      completeKey_ = key;
    } else {
      nextValue_ += values;
    }
  }

  // Builds whatever is still missing for `key` at once.
  void Complete(std::int32_t key) {
    while (!IsCompleteFor(key)) Step(key, 1);
  }

  bool IsCompleteFor(std::int32_t key) const { return completeKey_ == key; }

  std::uint8_t At(int value, int level) const { return cells_[level][value]; }

  // The entries of one shade level, by source value (a pixel reads one level).
  const std::uint8_t* Level(int level) const { return cells_[level]; }

 private:
  static constexpr int kValuesPerPass = 512;

  // Stored by level so that one pixel's look-ups share a cache line or two.
  std::uint8_t cells_[kShadeLevels][kShadeLevels] = {};
  std::int32_t completeKey_ = -1;
  std::int32_t buildingKey_ = -1;
  int nextValue_ = 0;
};

// The table of the brightness curve.
using CurveShadeTable = ShadeTable<&CurveShadeRow>;

}  // namespace corvane
