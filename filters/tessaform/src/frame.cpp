#include "corvane/tessaform/frame.h"

#include <algorithm>
#include <array>

#include "corvane/tessaform/colour_correction.h"
#include "corvane/tessaform/engine_tables.h"
#include "corvane/workbench/engine_math.h"

namespace corvane::tessaform {

namespace em = corvane::engine_math;

namespace {

double ShapeFactor(int shape, double theta) {
  const double quarter = kPi / 2;
  switch (shape) {
    case 2: return 0.95 + 0.07 * em::Sin(8 * theta + quarter);
    case 3: return 0.95 + 0.35 * em::Sin(4 * theta + quarter);
    case 4: return 0.85 + 0.17 * em::Sin(4 * theta + quarter);
    case 5: return 0.95 + 0.08 * em::Sin(12 * theta + quarter);
    case 6: return 1 + 0.12 * em::Sin(8 * theta + quarter) + 0.1 * em::Sin(16 * theta + quarter);
    case 7: return 0.9 + 0.19 * em::Sin(4 * theta + quarter) + 0.08 * em::Sin(12 * theta - quarter);
    default: return 1.0;
  }
}

bool IsRoundShape(int shape) { return shape >= 2 && shape <= 7; }

int DistanceWithSize(int row, int col, int shape, int width, int height, double larger) {
  if (shape <= 0) {
    return std::min({row, col, width * 64 - col - 64, height * 64 - row - 64});
  }
  const double xs = static_cast<double>(col - (width * 64) / 2) * larger / width;
  const double ys = static_cast<double>(row - (height * 64) / 2) * larger / height;
  const double r2 = xs * xs + ys * ys;
  // The ellipse's factor is 1 whatever the angle, so its angle is not needed.
  const double f = IsRoundShape(shape) ? ShapeFactor(shape, em::Atan2(ys, xs)) : 1.0;
  const double d = em::Fabs(f * r2);
  return static_cast<int>(larger * 32 - em::Sqrt(d));
}

}  // namespace

int FrameDistance(int row, int col, int shape, int width, int height, int larger) {
  return DistanceWithSize(row, col, shape, width, height, larger);
}

FrameSetup MakeFrameSetup(const Settings& s, int larger, float scale) {
  FrameSetup f;
  f.shape = s.frameShape;
  f.innerEdge = static_cast<int>((s.frameSize.first - 10) * larger * 0.005555555555555556);
  f.outerMargin = static_cast<int>((s.frameSize.second - 2) * larger * 0.005555555555555556);
  f.hasMargin = s.frameSize.second != 0;
  f.texturePlacement = s.texturePlacement;
  f.proportion = s.texturePlacement ? 100 - s.frameProportion : s.frameProportion;
  f.split = (f.innerEdge - f.outerMargin) * f.proportion / 100;
  f.singleFrame = s.singleFrame;
  const double sc = static_cast<double>(scale);
  f.outerSlope = static_cast<int>(0.5 / (s.innerSideFuzziness * 1.6 + 1) / sc * -255);
  f.textureSlope = static_cast<int>(1 / (s.textureSideFuzziness * 1.6 + 1) / sc * 255);
  f.backgroundRed = s.backgroundColor.red;
  f.backgroundGreen = s.backgroundColor.green;
  f.backgroundBlue = s.backgroundColor.blue;
  f.transparentBackground = s.backgroundColor.mode == 3;
  return f;
}

int TextureWeight(const FrameSetup& frame, int fd, const std::uint8_t* sCurve) {
  int q = fd - (frame.outerMargin + frame.split) * 64;
  if (frame.texturePlacement) q = -q;
  const int z2 = std::clamp(frame.textureSlope * q / 100 + 127, 0, 255);
  int tw = 255 - sCurve[z2];
  if (!frame.texturePlacement) {
    if (frame.proportion == 0) tw = 0;
    if (frame.proportion == 100) tw = 255;
  } else {
    if (frame.proportion == 0) tw = 255;
    if (frame.proportion == 100) tw = 0;
  }
  return tw;
}

FrameValues FrameValuesAt(const FrameSetup& frame, int fd, const std::uint8_t* sCurve) {
  FrameValues v;
  v.inner = std::clamp(fd - frame.outerMargin * 64, 0, 255);
  const int z = frame.outerSlope * (fd - frame.innerEdge * 64) * 2 / 100;
  const int p = 127 - z;
  v.keepsSource = p >= 255;
  v.outerIndex = std::clamp(p, 0, 255);
  v.textureWeight = TextureWeight(frame, fd, sCurve);
  return v;
}

bool FrameDistanceBounds(int row, int col, int shape, int width, int height, int larger, int& lo, int& hi) {
  // Square roots of the ranges of f(theta) per wavy shape, widened a little.
  static constexpr double kFactorRange[8][2] = {{1, 1},       {1, 1},       {0.87, 1.03}, {0.59, 1.31},
                                                {0.67, 1.03}, {0.86, 1.04}, {0.77, 1.23}, {0.62, 1.18}};
  static const auto kRootRange = [] {
    std::array<std::array<double, 2>, 8> roots{};
    for (int i = 0; i < 8; ++i) roots[i] = {em::Sqrt(kFactorRange[i][0]), em::Sqrt(kFactorRange[i][1])};
    return roots;
  }();
  if (!IsRoundShape(shape)) return false;
  const double xs = static_cast<double>(col - (width * 64) / 2) * larger / width;
  const double ys = static_cast<double>(row - (height * 64) / 2) * larger / height;
  const double r = em::Sqrt(xs * xs + ys * ys);
  const double centre = static_cast<double>(larger) * 32;
  // Two units of slack cover every rounding of the exact computation.
  lo = static_cast<int>(em::Floor(centre - kRootRange[shape][1] * r)) - 2;
  hi = static_cast<int>(em::Floor(centre - kRootRange[shape][0] * r)) + 2;
  return true;
}

void DrawShapeIcon(int shape, std::uint8_t* rgb) {
  constexpr int kSide = 26;
  const int size = shape == 0 ? 26 : 25;
  const double larger = shape == 0 ? 26.0 : 25.0;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      std::uint8_t* out = rgb + (i * kSide + j) * 3;
      if (i == 0 || j == 0 || i == kSide - 1 || j == kSide - 1) {
        out[0] = out[1] = out[2] = 0;
        continue;
      }
      int v = DistanceWithSize(64 * i, 64 * j, shape, size, size, larger) * 23 / 10 - 350;
      if (v > 255) v = 510 - v;
      v = std::max(v, 0);
      const int b = std::clamp((255 - v) * 12 / 10 - 60, 0, 255);
      const Rgb c = HsvToRgb(153, 30, b);
      out[0] = static_cast<std::uint8_t>(c.r);
      out[1] = static_cast<std::uint8_t>(c.g);
      out[2] = static_cast<std::uint8_t>(c.b);
    }
  }
}

}  // namespace corvane::tessaform
