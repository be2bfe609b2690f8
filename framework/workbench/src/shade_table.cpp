/*
 * Builds tone-curve lookup values. A range key decodes into two curve settings, and for each of
 * kShadeLevels levels a quadratic gives a midpoint h. h sets both a damping of the input value and
 * a gamma-like exponent, and the result is truncated to a byte.
 */
#include "corvane/workbench/shade_table.h"

#include "corvane/presets/control_values.h"
#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/to_byte.h"

namespace corvane {
namespace {

constexpr double kOneOver255 = 0.00392156862745098;

}  // namespace

std::uint8_t CurveShade(std::int32_t key, int value, int level) {
  const RangeValue curve = DecodeRange(key);
  const double e = curve.first * 0.005 + 0.5;
  const double d = curve.second * 0.008;
  const double f = d + e - 1;
  const double g = 2 - 3 * d - e;

  const double t = level * kOneOver255;
  // h(t) = 2f·t² + g·t + d, which runs from d at level 0 to 2f+g+d = e at level 255.
  const double h = (2 * f * t + g) * t + d;
  // The divisor is at least 1 and grows as h moves away from 1.
  const double base = (value * kOneOver255) / ((1 - h) * (1 - h) * 0.1 + 1);
  const double l = 2 * (h - 0.5);
  // Both branches give 1 at l=0. At h=1 (l=1) the power is 0.2, which brightens; at h=0 (l=-1) it
  // is 2.7, which darkens.
  const double power = l > 0 ? 1 - (0.1 * l + 0.7) * l : (0.7 - l) * (-l) + 1;
  return TruncateToByte(engine_math::Pow(base, power) * 255);
}

void CurveShadeRow(std::int32_t key, int value, std::uint8_t* byLevel) {
  for (int level = 0; level < kShadeLevels; ++level) byLevel[level] = CurveShade(key, value, level);
}

}  // namespace corvane
