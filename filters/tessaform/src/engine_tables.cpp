/*
 * Builds lookup tables and derived values from slider settings: 256-entry byte curves, an integer
 * Gaussian blur kernel, relief rows, and small scalar mappings for smoothing radius, pad strength
 * and opacity slope. The functions share no state. Tables are written through caller pointers,
 * which must hold 256 bytes.
 */
#include "corvane/tessaform/engine_tables.h"

#include "corvane/presets/control_values.h"
#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/to_byte.h"

namespace corvane::tessaform {

namespace em = corvane::engine_math;

void FillSCurve(std::uint8_t* table) {
  for (int i = 0; i < 256; ++i) {
    // The angle runs from -pi/2 to pi/2, so sin + 1 spans 0..2: i = 0 gives 0 and i = 255 gives
    // 255.
    const double angle = i / 255.0 * kPi - kPi / 2;
    table[i] = TruncateToByte((em::Sin(angle) + 1) * 0.5 * 255);
  }
}

namespace {

// The exponent of a brightness curve: above 1 it is squared, so the dark side
// of the slider reaches further.
double CurveExponent(int brightness) {
  // Brightness 50 gives e = 1, a straight line; 0 gives 2, squared to 4; 100 gives 0.
  double e = (100 - brightness) * 0.02;
  if (e > 1) e = e * e;
  return e;
}

}  // namespace

void FillPatternCurve(int brightness, std::uint8_t* table) {
  const double e = CurveExponent(brightness);
  for (int i = 0; i < 256; ++i) {
    table[i] = TruncateToByte(em::Pow(i / 255.0, e) * 255);
  }
}

void FillImageCurve(int gamma, int lift, std::uint8_t* table) {
  const double e = CurveExponent(gamma);
  // g is lift / 150, so input 0 maps to g^e * 255 rather than 0.
  const double g = lift * 0.006666666666666667;
  for (int i = 0; i < 256; ++i) {
    table[i] = TruncateToByte(em::Pow(g + (1 - g) * i / 255, e) * 255);
  }
}

BlurKernel MakeBlurKernel(int patternBlur) {
  constexpr int kSide = 2 * kMaxKernelRadius + 1;
  // The weights are 400 * exp(-d^2 / 2 sigma^2) / sqrt(2 pi sigma), truncated to int. Each weight
  // depends only on i*i + j*j, so the grid is symmetric. The first nonzero row from the top
  // therefore fixes a square that holds every nonzero weight, stored row-major with side 2r + 1.
  const double sigma = (patternBlur * 0.08333333333333333 + 1) * 0.3003866304256165;
  const double norm = em::Sqrt(2 * kPi * sigma);
  int grid[kSide][kSide];
  int firstRow = kSide;
  for (int i = -kMaxKernelRadius; i <= kMaxKernelRadius; ++i) {
    for (int j = -kMaxKernelRadius; j <= kMaxKernelRadius; ++j) {
      const double w = 400 * em::Exp(-(i * i + j * j) / (2 * sigma * sigma)) / norm;
      const int weight = static_cast<int>(w);
      grid[i + kMaxKernelRadius][j + kMaxKernelRadius] = weight;
      if (weight != 0 && firstRow == kSide) firstRow = i + kMaxKernelRadius;
    }
  }
  BlurKernel kernel;
  // A kernel with no weight at all (impossible for sliders in range) keeps radius 0.
  kernel.radius = firstRow == kSide ? 0 : kMaxKernelRadius - firstRow;
  const int r = kernel.radius;
  for (int i = -r; i <= r; ++i) {
    for (int j = -r; j <= r; ++j) {
      const int weight = grid[i + kMaxKernelRadius][j + kMaxKernelRadius];
      kernel.weights.push_back(weight);
      kernel.weightSum += weight;
    }
  }
  return kernel;
}

void FillReliefRow(int limiterFirst, int limiterSecond, int v, std::uint8_t* row) {
  const double d = limiterSecond * 0.008;
  const double e = limiterFirst * 0.005 + 0.5;
  const double f = d + e - 1;
  const double g = 2 - 3 * d - e;
  const double base = v / 255.0;
  for (int s = 0; s < 256; ++s) {
    const double t = s / 255.0;
    // h is quadratic in t. For h > 0 the exponent drops below 1 and brightens base; for h <= 0 it
    // is at least 1 and darkens. At h = 0 the exponent is 1 and the row keeps v.
    const double h = 2 * (d + t * (g + 2 * f * t) - 0.5);
    const double power = h > 0 ? 1 - h * (0.1 * h + 0.7) : (-h) * (-h + 0.7) + 1;
    row[s] = TruncateToByte(em::Pow(base, power) * 255);
  }
}

void ReliefShadeRow(std::int32_t effectLimiter, int v, std::uint8_t* byShade) {
  // DecodeRange splits the packed limiter into its two values.
  const RangeValue limiter = DecodeRange(effectLimiter);
  FillReliefRow(limiter.first, limiter.second, v, byShade);
}

int SmoothingRadius(int meshSmoothness, float scale) {
  int a = meshSmoothness;
  // From 20 up the radius grows three times as fast: 20 stays 20, and 30 becomes 50, before
  // scaling and truncation.
  if (a >= 20) a = 3 * a - 40;
  return static_cast<int>(static_cast<double>(a) * static_cast<double>(scale));
}

int PadStrength(int offset) {
  // Offset 10 gives 10^1.7 ≈ 50.1, so 50; -10 gives -50.
  const int magnitude = static_cast<int>(em::Pow(static_cast<double>(offset < 0 ? -offset : offset), 1.7));
  return offset < 0 ? -magnitude : magnitude;
}

int OpacitySlope(int fuzziness) {
  // 0 gives 100, 19 gives 24, 20 gives 20, and 30 gives 12.
  return fuzziness < 20 ? (25 - fuzziness) * 4 : (20 - fuzziness) * 8 / 10 + 20;
}

}  // namespace corvane::tessaform
