// One wave system of the ripple surface: its parameters, derived once per pass
// from the parameter slots, and its evaluation at a point of the image.
#pragma once

#include <cstdint>

namespace corvane::aqualume {

// The twenty waveforms, by the number a shape selector stores. The names
// describe what the formulas draw, for orientation; the formulas define them.
enum WaveShape : int {
  kRings,             // concentric rings
  kCheckerboard,      // crossed waves along both axes, no sweep
  kSpiral,            // whole spiral arms; no expander
  kStarburst,         // rings cut by ten rays
  kTwistedDiamond,    // diamonds, turned more the further out
  kSquareRings,       // rounded squares standing on a corner
  kCorner,            // waves out of one quadrant
  kRippledLines,      // parallel waves with a cross ripple
  kCobweb,            // rings crossed by a web
  kTrefoil,           // three-lobed rings
  kLines,             // parallel waves
  kSwirl,             // rings twisted one way
  kOffsetRings,       // rings pushed to one side
  kCounterSwirl,      // rings twisted the other way
  kClover,            // four-lobed rings
  kSoftSquare,        // rings with four soft corners
  kPentagon,          // rings with five soft corners
  kFivePointStar,     // five-pointed rings
  kWhorl,             // rings turned by the cube of the angle
  kRoundedRectangle,  // rounded rectangles
  kWaveShapeCount
};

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
  WaveShape shape = kRings;
};

enum class WaveIndex { kFirst, kSecond };

// Spirality M from a stored selector value: k = 3s / 2, M = k when k <= 6,
// else k - 15 (integer arithmetic).
int SpiralityFromSlot(std::int32_t stored);

// Shape numbers outside the twenty render as kRings.
WaveShape ShapeFromSlot(std::int32_t stored);

// Wave-I or Wave-II from the filter's parameter slots.
Wave MakeWave(const std::int32_t* slots, WaveIndex which);

// Height, slope factor and local amplitude of one wave at (a, b). Shape
// numbers outside the twenty are evaluated as kRings.
WaveSample EvaluateWave(double a, double b, const WaveParams& P, int shape);

// The same at `count` points of a row: samples[i] at (a, b[i]).
void EvaluateWaveRow(double a, const double* b, int count, const WaveParams& P, int shape, WaveSample* samples);

}  // namespace corvane::aqualume
