/*
 * Computes each pixel's distance into the frame in 1/64-pixel units, for rectangles, ellipses and
 * wavy round shapes. It turns that distance into inner, outer and texture weights and tabulates
 * those weights where they change. It also gives bounds that let a caller skip exact distances.
 * MakeFrameSetup converts settings into sizes in pixels. FrameTable::Build needs that setup and an
 * S-curve from FillSCurve. SetSteadyZones needs a range from MakeFrameRange and a built table.
 * Wavy shapes share tables of sqrt(f) bounds, built once on first use.
 */
#include "corvane/tessaform/frame.h"

#include <algorithm>
#include <array>
#include <memory>

#include "corvane/tessaform/colour_correction.h"
#include "corvane/tessaform/engine_tables.h"
#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_lanes.h"

namespace corvane::tessaform {

namespace em = corvane::engine_math;

namespace {

// The two sines of the shapes with two waves, side by side in one register.
em::DoubleLanes TwoSines(double a, double b) { return em::Sin(em::DoubleLanes{a, b}); }

double ShapeFactor(int shape, double theta) {
  const double quarter = kPi / 2;
  switch (shape) {
    // The quarter-turn phase puts each wave's peak at theta = 0: shape 3 there gives 0.95 + 0.35 =
    // 1.3.
    case 2: return 0.95 + 0.07 * em::Sin(8 * theta + quarter);
    case 3: return 0.95 + 0.35 * em::Sin(4 * theta + quarter);
    case 4: return 0.85 + 0.17 * em::Sin(4 * theta + quarter);
    case 5: return 0.95 + 0.08 * em::Sin(12 * theta + quarter);
    case 6: {
      const em::DoubleLanes s = TwoSines(8 * theta + quarter, 16 * theta + quarter);
      return 1 + 0.12 * s[0] + 0.1 * s[1];
    }
    case 7: {
      const em::DoubleLanes s = TwoSines(4 * theta + quarter, 12 * theta - quarter);
      return 0.9 + 0.19 * s[0] + 0.08 * s[1];
    }
    default: return 1.0;
  }
}

bool IsRoundShape(int shape) { return shape >= 2 && shape <= 7; }

int DistanceWithSize(int row, int col, int shape, int width, int height, double larger) {
  if (shape <= 0) {
    // Rectangles use the distance to the nearest edge. With width 10, col 576 (the last pixel)
    // gives 640 - 576 - 64 = 0.
    return std::min({row, col, width * 64 - col - 64, height * 64 - row - 64});
  }
  // Both axes are scaled so the image edges land at ±32 * larger. The ellipse thus touches all
  // four edges, where the distance is 0, and reaches larger * 32 at the centre.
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
  // Sizes are in pixels, (first - 10) * larger / 180: first = 100 with larger = 1800 gives 900.
  f.innerEdge = static_cast<int>((s.frameSize.first - 10) * larger * 0.005555555555555556);
  f.outerMargin = static_cast<int>((s.frameSize.second - 2) * larger * 0.005555555555555556);
  f.hasMargin = s.frameSize.second != 0;
  f.texturePlacement = s.texturePlacement;
  f.proportion = s.texturePlacement ? 100 - s.frameProportion : s.frameProportion;
  f.split = (f.innerEdge - f.outerMargin) * f.proportion / 100;
  f.singleFrame = s.singleFrame;
  const double sc = static_cast<double>(scale);
  // The outer slope is negative and the texture slope positive. With fuzziness 0 and scale 1 they
  // are -127 and 255.
  f.outerSlope = static_cast<int>(0.5 / (s.innerSideFuzziness * 1.6 + 1) / sc * -255);
  f.textureSlope = static_cast<int>(1 / (s.textureSideFuzziness * 1.6 + 1) / sc * 255);
  f.backgroundRed = s.backgroundColor.red;
  f.backgroundGreen = s.backgroundColor.green;
  f.backgroundBlue = s.backgroundColor.blue;
  f.transparentBackground = s.backgroundColor.Transparent();
  return f;
}

int TextureWeight(const FrameSetup& frame, int fd, const std::uint8_t* sCurve) {
  // q is the distance past the split point. At q = 0, z2 = 127, the S-curve's midpoint.
  // Proportions of exactly 0 or 100 then force the weight fully on or off.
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
  // The inner weight ramps 0..255 over the 255 units (about 4 pixels) past the outer margin.
  v.inner = std::clamp(fd - frame.outerMargin * 64, 0, 255);
  const int z = frame.outerSlope * (fd - frame.innerEdge * 64) * 2 / 100;
  const int p = 127 - z;
  // keepsSource marks distances where the unclamped outer index reaches 255.
  v.keepsSource = p >= 255;
  v.outerIndex = std::clamp(p, 0, 255);
  v.textureWeight = TextureWeight(frame, fd, sCurve);
  return v;
}

void FrameTable::Build(const FrameSetup& frame, const std::uint8_t* sCurve) {
  marginStart_ = frame.outerMargin * 64;
  // The outer weight moves only while z stays within -128..127 around the inner
  // edge, the texture weight while z2 does around the split; two units of slack.
  const int edge = frame.innerEdge * 64;
  // Slope -127 gives a reach of 100 + 2 = 102, so 205 entries starting at edge - 102.
  const int outerReach = 12800 / std::max(1, std::abs(frame.outerSlope)) + 2;
  outer_.first = edge - outerReach;
  outer_.values.resize(2 * static_cast<std::size_t>(outerReach) + 1);
  for (std::size_t i = 0; i < outer_.values.size(); ++i) {
    outer_.values[i] = static_cast<std::uint8_t>(FrameValuesAt(frame, outer_.first + static_cast<int>(i), sCurve).outerIndex);
  }
  const int split = (frame.outerMargin + frame.split) * 64;
  // Slope 255 gives 50 + 2 = 52, so 105 entries starting at split - 52.
  const int textureReach = 12800 / std::max(1, frame.textureSlope) + 2;
  texture_.first = split - textureReach;
  texture_.values.resize(2 * static_cast<std::size_t>(textureReach) + 1);
  for (std::size_t i = 0; i < texture_.values.size(); ++i) {
    texture_.values[i] =
        static_cast<std::uint8_t>(FrameValuesAt(frame, texture_.first + static_cast<int>(i), sCurve).textureWeight);
  }
}

namespace {

// An angle within kAngleError of atan2(y, x): a polynomial per octant.
constexpr double kAngleError = 1e-4;

double ApproximateAngle(double y, double x) {
  const double ax = em::Fabs(x);
  const double ay = em::Fabs(y);
  if (ax == 0 && ay == 0) return 0;
  const bool steep = ay > ax;
  // The polynomial runs on the ratio of the smaller to the larger magnitude, in 0..1. It is then
  // folded out to the octant: x = 0, y = 1 gives a = 0, then pi/2; x = -1, y = 0 gives pi.
  const double a = steep ? ax / ay : ay / ax;
  const double a2 = a * a;
  double t = a * (0.9998660 + a2 * (-0.3302995 + a2 * (0.1801410 + a2 * (-0.0851330 + a2 * 0.0208351))));
  if (steep) t = kPi / 2 - t;
  if (x < 0) t = kPi - t;
  return y < 0 ? -t : t;
}

// The square root of f(theta) of a wavy shape, widened by how far f can move
// within half a table step plus the angle error, at kSteps + 1 angles from -pi
// to pi; and over all angles.
struct ShapeTable {
  static constexpr int kSteps = 2048;
  double least[kSteps + 1];
  double most[kSteps + 1];
  double leastOverall = 0.0;
  double mostOverall = 0.0;
};

const ShapeTable& TableOf(int shape) {
  // This initialiser runs once, on the first call; entries 0 and 1 keep their zero values, as no
  // caller reaches them. kSlope bounds |f'|, so f moves by at most slope times half a step plus
  // the angle error between a sample and any angle that rounds to it.
  static const auto tables = [] {
    // The largest slope of each f: the sum of amplitude times frequency.
    constexpr double kSlope[8] = {0, 0, 0.07 * 8, 0.35 * 4, 0.17 * 4, 0.08 * 12, 0.12 * 8 + 0.1 * 16, 0.19 * 4 + 0.08 * 12};
    auto all = std::make_unique<std::array<ShapeTable, 8>>();
    for (int s = 2; s < 8; ++s) {
      ShapeTable& t = (*all)[s];
      const double slack = kSlope[s] * (kPi / ShapeTable::kSteps + kAngleError) + 1e-6;
      double low = 1e9;
      double high = 0.0;
      for (int k = 0; k <= ShapeTable::kSteps; ++k) {
        const double f = ShapeFactor(s, -kPi + k * (2 * kPi / ShapeTable::kSteps));
        t.least[k] = em::Sqrt(f - slack);
        t.most[k] = em::Sqrt(f + slack);
        low = std::min(low, t.least[k]);
        high = std::max(high, t.most[k]);
      }
      t.leastOverall = low;
      t.mostOverall = high;
    }
    return all;
  }();
  return (*tables)[shape];
}

}  // namespace

FrameRange MakeFrameRange(int shape, int width, int height, int larger) {
  FrameRange range;
  range.shape = shape;
  range.halfWidth64 = (width * 64) / 2;
  range.halfHeight64 = (height * 64) / 2;
  // These terms mirror DistanceWithSize, so bounds drawn from them bracket the exact distance.
  range.xScale = static_cast<double>(larger) / width;
  range.yScale = static_cast<double>(larger) / height;
  range.centre = static_cast<double>(larger) * 32;
  if (IsRoundShape(shape)) {
    const ShapeTable& table = TableOf(shape);
    range.leastOverall = table.leastOverall;
    range.mostOverall = table.mostOverall;
    // The pointers refer to the static tables and stay valid for the program's lifetime.
    // SetSteadyZones treats a null least as a shape that is not wavy.
    range.least = table.least;
    range.most = table.most;
  }
  return range;
}

void SetSteadyZones(FrameRange& range, const FrameTable& table) {
  // These defaults let no r2 qualify, which is what rectangles keep.
  range.steadyInside2 = -1.0;
  range.steadyOutside2 = std::numeric_limits<double>::infinity();
  if (range.shape <= 0) return;
  // The exact distance is (int)(centre - sqrt(f * r2)) with f between these
  // (the tables' bounds hold every f; the ellipses have f = 1). Two units and
  // a relative 1e-9 cover the truncation and every rounding, of r2 here too.
  const bool wavy = range.least != nullptr;
  const double fMost = wavy ? range.mostOverall * range.mostOverall : 1.0;
  const double fLeast = wavy ? range.leastOverall * range.leastOverall : 1.0;
  range.steadyInsideFd = table.SteadyAbove();
  range.steadyOutsideFd = table.SteadyBelow();
  const double inside = range.centre - range.steadyInsideFd - 2;
  // Inside this r2, every f gives a distance above steadyInsideFd. For an ellipse with centre 1600
  // and steadyInsideFd 1000, inside = 598 and the bound is about 357604.
  if (inside > 0) range.steadyInside2 = inside * inside / fMost * (1 - 1e-9);
  const double outside = range.centre - range.steadyOutsideFd + 2;
  range.steadyOutside2 = outside > 0 ? outside * outside / fLeast * (1 + 1e-9) : -1.0;
  // Bounds six units wide settle within runs of equal values; from runs of
  // ten units on they save more exact distances than they cost.
  int changes = 0;
  // A span of 100 units with 5 changes passes, since 100 >= 50.
  for (int fd = range.steadyOutsideFd; fd < range.steadyInsideFd; ++fd) changes += !(table.At(fd) == table.At(fd + 1));
  range.ellipseBounds = !wavy && range.steadyInsideFd - range.steadyOutsideFd >= 10 * std::max(changes, 1);
}

void FrameBounds::Fine(int& lo, int& hi) const {
  // Angle 0 gives position 1024, the middle table entry. The bounds widen the tabulated sqrt(f)
  // range by 3 units on each side.
  const double position = (ApproximateAngle(ys_, xs_) + kPi) * (ShapeTable::kSteps / (2 * kPi));
  const int k = std::clamp(static_cast<int>(position + 0.5), 0, ShapeTable::kSteps);
  lo = static_cast<int>(range_.centre - range_.most[k] * radius_) - 3;
  hi = static_cast<int>(range_.centre - range_.least[k] * radius_) + 3;
}

void DrawShapeIcon(int shape, std::uint8_t* rgb) {
  constexpr int kSide = 26;
  // The shape-0 icon uses 26 for both the size and larger.
  const int size = shape == 0 ? 26 : 25;
  const double larger = shape == 0 ? 26.0 : 25.0;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      std::uint8_t* out = rgb + (i * kSide + j) * 3;
      if (i == 0 || j == 0 || i == kSide - 1 || j == kSide - 1) {
        out[0] = out[1] = out[2] = 0;
        continue;
      }
      // The distance is stretched by 2.3 and shifted. Values above 255 fold back, so 300 becomes
      // 210; the result is then inverted and brightened into b.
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
