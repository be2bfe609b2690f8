// The per-pass tables and constants of the texture engine: the S-curve, the
// brightness curves, the blur kernel, the relief table rows and the small
// parameter mappings.
#pragma once

#include <cstdint>
#include <vector>

#include "corvane/workbench/shade_table.h"

namespace corvane::tessaform {

constexpr double kPi = 3.141592653589793;
constexpr int kMaxKernelRadius = 14;

// T_s: a sine S-curve from 0 to 255.
void FillSCurve(std::uint8_t* table);

// T_p: the pattern's brightness curve for a brightness slider value (50 neutral).
void FillPatternCurve(int brightness, std::uint8_t* table);

// T_i: the image's brightness curve: gamma from `gamma` (50 neutral) and a lift
// of the dark end from `lift` (0 neutral).
void FillImageCurve(int gamma, int lift, std::uint8_t* table);

struct BlurKernel {
  int radius = 0;
  std::vector<int> weights;  // (2r + 1)^2, row by row
  int weightSum = 0;
};

// The Gaussian-like pattern blur kernel for a PatternBlur value.
BlurKernel MakeBlurKernel(int patternBlur);

// Row v (0..255) of the relief table for the EffectLimiter values.
void FillReliefRow(int limiterFirst, int limiterSecond, int v, std::uint8_t* row);

// The relief table: pattern-coloured value v under relief shade s, for the
// EffectLimiter slot as its key. Its own curve, built at the shade table's pace.
void ReliefShadeRow(std::int32_t effectLimiter, int v, std::uint8_t* byShade);
using ReliefTable = ShadeTable<&ReliefShadeRow>;

// R0: the side of the brightness averaging box, minus one, in pixels.
int SmoothingRadius(int meshSmoothness, float scale);

// A pad offset raised to the power 1.7, keeping its sign.
int PadStrength(int offset);

// The opacity slope for a fuzziness slider value.
int OpacitySlope(int fuzziness);

}  // namespace corvane::tessaform
