// The emblem renderer's shading table: row i for a source channel value i,
// column j for a shade level j. It depends on constants only, so it is built
// once, a few rows per image row of the first pass, and kept while the
// library stays loaded.
#pragma once

#include <cstdint>

namespace corvane::crestmark {

class ShadeTable {
 public:
  static constexpr int kSize = 256;

  // One build step: builds max(1, 512 / height) rows for `key`, restarting
  // when the key changes; records the key as built after the last row.
  void Step(int key, int height);
  // Builds whatever is still missing for `key` at once.
  void Complete(int key);
  bool IsBuilt(int key) const { return builtKey_ == key; }

  std::uint8_t At(int value, int level) const { return byLevel_[level][value]; }
  // All 256 values at one shade level (a pixel reads only one level).
  const std::uint8_t* Level(int level) const { return byLevel_[level]; }

  // The one table of the loaded library.
  static ShadeTable& Loaded();

 private:
  void BuildRow(int i);

  // Stored by level, so that the twelve reads of one pixel share few cache lines.
  std::uint8_t byLevel_[kSize][kSize] = {};
  int cursor_ = 0;
  int buildingKey_ = -1;
  int builtKey_ = -1;
};

}  // namespace corvane::crestmark
