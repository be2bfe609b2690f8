// Noise that repeats exactly over a tile, so patterns drawn from it tile
// without seams. Deterministic: the same seed gives the same values everywhere.
#pragma once

#include <cstdint>

namespace corvane::tools {

// Small deterministic generator (xorshift), independent of the C runtime.
class TileRandom {
 public:
  explicit TileRandom(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t Next();
  double Unit();  // [0, 1)
  double Range(double low, double high) { return low + (high - low) * Unit(); }

 private:
  std::uint32_t state_;
};

std::uint32_t Hash3(int x, int y, std::uint32_t seed);

// Gradient noise over a lattice of `cells` by `cells` that wraps around:
// (u, v) in [0, 1) of the tile; result roughly in [-1, 1].
double PeriodicNoise(double u, double v, int cells, std::uint32_t seed);

// Sum of `octaves` noise layers, each twice as fine and `gain` as strong.
double PeriodicFbm(double u, double v, int cells, int octaves, double gain, std::uint32_t seed);

// Cellular noise with `cells` by `cells` jittered feature points that wrap:
// distances (in cell units) to the nearest and second nearest point, and
// the nearest point's cell hash.
struct CellSample {
  double f1 = 0.0;
  double f2 = 0.0;
  std::uint32_t id = 0;
  double dx = 0.0;  // offset from the nearest point, in cell units
  double dy = 0.0;
};
CellSample PeriodicCells(double u, double v, int cells, std::uint32_t seed, double jitter = 0.9);

double Clamp01(double v);
double SmoothStep(double edge0, double edge1, double v);
double Mix(double a, double b, double t);

}  // namespace corvane::tools
