/*
 * Noise for the pattern drawers that repeats with the tile. Every lattice or cell index is wrapped
 * modulo the cell count before Hash3 turns it into a pseudo-random value, so u = 1 matches u = 0.
 * PeriodicNoise interpolates hashed gradients, PeriodicFbm stacks octaves of it, and PeriodicCells
 * finds the nearest jittered feature points. TileRandom gives a seeded sequence.
 */
#include "tiling_noise.h"

#include <cmath>

#include "corvane/workbench/engine_math.h"

namespace corvane::tools {

std::uint32_t TileRandom::Next() {
  // Xorshift steps map a nonzero state to a nonzero one, and the constructor replaces seed 0, so
  // the state never sticks at zero.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Top 24 bits over 2^24, in [0, 1).
double TileRandom::Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }

std::uint32_t Hash3(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x27D4EB2Du;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

namespace {

// Modulo that stays nonnegative: Wrap(-1, 5) is 4.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

double Gradient(int x, int y, int cells, std::uint32_t seed, double fx, double fy) {
  const std::uint32_t h = Hash3(Wrap(x, cells), Wrap(y, cells), seed);
  // The low 16 bits of the corner's hash pick a gradient angle, which is dotted with the offset to
  // that corner.
  const double angle = (h & 0xFFFF) * (6.283185307179586 / 65536.0);
  return engine_math::Cos(angle) * fx + engine_math::Sin(angle) * fy;
}

// 6t^5 - 15t^4 + 10t^3 is 0 at 0 and 1 at 1, with flat first and second derivatives at both ends.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double PeriodicNoise(double u, double v, int cells, std::uint32_t seed) {
  const double x = u * cells;
  const double y = v * cells;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0;
  const double fy = y - y0;
  const double n00 = Gradient(x0, y0, cells, seed, fx, fy);
  const double n10 = Gradient(x0 + 1, y0, cells, seed, fx - 1, fy);
  const double n01 = Gradient(x0, y0 + 1, cells, seed, fx, fy - 1);
  const double n11 = Gradient(x0 + 1, y0 + 1, cells, seed, fx - 1, fy - 1);
  const double sx = Fade(fx);
  const double sy = Fade(fy);
  return 1.4 * Mix(Mix(n00, n10, sx), Mix(n01, n11, sx), sy);
}

double PeriodicFbm(double u, double v, int cells, int octaves, double gain, std::uint32_t seed) {
  double sum = 0.0;
  double amplitude = 1.0;
  double norm = 0.0;
  for (int i = 0; i < octaves; ++i) {
    // cells << i doubles the lattice each octave. Dividing by the summed amplitudes keeps one
    // octave's range; gain 0.5 over 3 octaves divides by 1.75.
    sum += amplitude * PeriodicNoise(u, v, cells << i, seed + 101u * static_cast<std::uint32_t>(i));
    norm += amplitude;
    amplitude *= gain;
  }
  return sum / norm;
}

CellSample PeriodicCells(double u, double v, int cells, std::uint32_t seed, double jitter) {
  const double x = u * cells;
  const double y = v * cells;
  const int cx = static_cast<int>(std::floor(x));
  const int cy = static_cast<int>(std::floor(y));
  CellSample best;
  best.f1 = best.f2 = 1e9;
  // Searches the 5 by 5 cells around the one holding the sample.
  for (int j = -2; j <= 2; ++j) {
    for (int i = -2; i <= 2; ++i) {
      const std::uint32_t h = Hash3(Wrap(cx + i, cells), Wrap(cy + j, cells), seed);
      const double px = cx + i + 0.5 + jitter * (((h & 0xFFFF) / 65535.0) - 0.5);
      const double py = cy + j + 0.5 + jitter * ((((h >> 16) & 0xFFFF) / 65535.0) - 0.5);
      const double dx = x - px;
      const double dy = y - py;
      const double d = std::sqrt(dx * dx + dy * dy);
      // A new nearest point pushes the old one into second place.
      if (d < best.f1) {
        best.f2 = best.f1;
        best.f1 = d;
        best.id = h;
        best.dx = dx;
        best.dy = dy;
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  }
  return best;
}

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

double SmoothStep(double edge0, double edge1, double v) {
  // Reversed edges (edge0 > edge1) give a falling step, which the drawers use for fade-outs.
  const double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

double Mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace corvane::tools
