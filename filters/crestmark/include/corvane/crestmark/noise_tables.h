// The random tables behind the irregular shapes: built once per run from the
// C runtime generator seeded with 0, then only read.
#pragma once

#include <cstdint>

namespace corvane::crestmark {

struct NoiseTables {
  static constexpr int kSize = 40000;

  std::int32_t raw[kSize];      // smoothed random values, only used to build `smooth`
  std::int32_t offsets[kSize];  // random offsets, indexed by pattern cell
  double smooth[kSize];         // periodic noise sampled by ShapeNoise

  // Reseeds the shared generator with 0 and fills all three arrays.
  void Build();
};

// Sum of three table values read at rates 1, 49/57 and 49/47 of n.
double ShapeNoise(const NoiseTables& tables, std::int32_t n);

// Index of a pattern cell's random offset: 0 .. 39999 for every k.
std::int32_t CellIndex(std::int32_t k);

}  // namespace corvane::crestmark
