// One wave system of the ripple surface: its parameters, derived once per pass
// from the parameter slots, and its evaluation at a point of the image.
#pragma once

#include <cstdint>

namespace corvane::aqualume {

constexpr int kWaveShapeCount = 20;

// Positions are in units of the pass's larger side (see RippleSettings).
struct WaveParams {
  double A = 0.0;     // amplitude; below 0.005 the wave is flat
  double F = 0.0;     // frequency
  double D = 0.0;     // decay
  double S = 0.0;     // sweep
  double sinR = 0.0;  // rotation
  double cosR = 1.0;
  double E = 0.0;     // expander
  double M = 0.0;     // spirality
  double cr = 0.0;    // centre row
  double cc = 0.0;    // centre column
};

struct WaveSample {
  double h;  // height
  double s;  // slope factor
  double w;  // local amplitude
};

// A wave's parameters together with the shape it is evaluated with.
struct Wave {
  WaveParams params;
  int shape = 0;  // always 0..19
};

enum class WaveIndex { kFirst, kSecond };

// Spirality M from a stored selector value: k = 3s / 2, M = k when k <= 6,
// else k - 15 (integer arithmetic).
int SpiralityFromSlot(std::int32_t stored);

// Shape numbers outside 1..19 render as shape 0.
int ShapeFromSlot(std::int32_t stored);

// Wave-I or Wave-II from the filter's parameter slots.
Wave MakeWave(const std::int32_t* slots, WaveIndex which);

// Height, slope factor and local amplitude of one wave at (a, b).
WaveSample EvaluateWave(double a, double b, const WaveParams& P, int shape);

// The same at `count` points of a row: samples[i] at (a, b[i]).
void EvaluateWaveRow(double a, const double* b, int count, const WaveParams& P, int shape, WaveSample* samples);

}  // namespace corvane::aqualume
