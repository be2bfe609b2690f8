// The 256 x 256 table that applies lighting and the brightness curve to a
// source channel value. Building it costs 65536 powers, so it is spread over
// the rows of the first pass and kept while the library stays loaded.
#pragma once

#include <cstdint>

namespace corvane::aqualume {

constexpr int kShadeLevels = 256;

// One entry of the table for brightness key `key`: source value `value`
// (table row) at lighting level `level` (table column).
std::uint8_t ShadeEntry(std::int32_t key, int value, int level);

class ShadeTable {
 public:
  // The row hook's share of the build for a pass `passHeight` rows high:
  // max(1, 512 / passHeight) table rows, so the table is complete before the
  // main pass whatever the height.
  void Step(std::int32_t key, int passHeight);

  bool IsCompleteFor(std::int32_t key) const { return completeKey_ == key; }

  std::uint8_t At(int value, int level) const { return cells_[level][value]; }

  // The table's entries for one lighting level, indexed by source value.
  const std::uint8_t* Level(int level) const { return cells_[level]; }

 private:
  // Stored by level so that one pixel's look-ups share a cache line or two.
  std::uint8_t cells_[kShadeLevels][kShadeLevels] = {};
  std::int32_t completeKey_ = -1;
  std::int32_t buildingKey_ = -1;
  int nextRow_ = 0;
};

// The table of the loaded library.
ShadeTable& LibraryShadeTable();

}  // namespace corvane::aqualume
