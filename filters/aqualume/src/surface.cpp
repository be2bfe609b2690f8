/*
 * Turns the parameter slots into per-pass RippleSettings and evaluates the two-wave surface under
 * the view tilt. A point's column is first mapped through the row's TiltedRow. Both waves are then
 * evaluated at the mapped position, and CombineWaves adds the heights and derives the two slope
 * scales from the summed slope factors. SurfaceHeights does the same work in chunks of up to 64
 * points: lanes handle full groups and a scalar tail handles the rest, and both paths share one
 * CombineWaves template so their results agree.
 */
#include "corvane/aqualume/surface.h"

#include <algorithm>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/presets/control_values.h"
#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_lanes.h"

namespace corvane::aqualume {
RippleSettings MakeRippleSettings(const std::int32_t* slots, int width, int height) {
  RippleSettings s;
  // Positions are measured in units of this side; an 800×600 pass gives 800.
  s.larger = static_cast<double>(std::max(width, height));
  s.viewAngle = slots[kViewAngle] * 0.01;
  // Scaled by the pass size: refraction 100 on an 800-pixel pass gives 100·800·0.0005 = 40.
  s.refraction = slots[kRefraction] * s.larger * 0.0005;

  const std::int32_t brightness = slots[kBrightnessCorrection];
  // A range whose second value is 10 gives a floor of 0.4; 20 or more reaches the 0.8 cap.
  s.brightnessFloor = std::min(DecodeRange(brightness).second * 0.04, 0.8);

  // Contrast 0..100 maps to a light gain of 10..70, and the crest shadow is gain/40, from 0.25 to
  // 1.75.
  s.lightGain = slots[kContrast] * 0.6 + 10;
  s.crestShadow = s.lightGain * 0.025;

  const PadValue light = DecodePad(slots[kLighting]);
  // Each pad axis 0..50 is centred on 25 and scaled to −1..1; a pad of (15, 0) gives lx = −0.4 and
  // ly = −1.0.
  const double lx = (light.x - 25) * 0.04;
  const double ly = (light.y - 25) * 0.04;
  const double phi = engine_math::Atan2(lx, ly);
  s.sinPhi = engine_math::Sin(phi);
  s.cosPhi = engine_math::Cos(phi);
  // Elevation is the distance from the pad centre, capped at 1: the (15, 0) pad gives √1.16 ≈
  // 1.08, which becomes 1.
  s.lightElevation = std::min(1.0, engine_math::Sqrt(lx * lx + ly * ly));
  s.lightOffsetX = 0.4 * lx;
  s.lightOffsetY = 0.4 * ly;

  s.transparencyMask = slots[kTransparencyMask] != 0;
  // Samples are held inside the image only while Show Edges is off.
  s.keepSamplesInside = slots[kShowEdges] == 0;

  const ColourValue colour = DecodeColour(slots[kBackgroundColor]);
  s.background[0] = static_cast<std::uint8_t>(colour.red);
  s.background[1] = static_cast<std::uint8_t>(colour.green);
  s.background[2] = static_cast<std::uint8_t>(colour.blue);
  s.backgroundOpaque = !colour.Transparent();

  s.waves[0] = MakeWave(slots, WaveIndex::kFirst);
  s.waves[1] = MakeWave(slots, WaveIndex::kSecond);
  return s;
}

// The tilt is 1.8 times the view angle, so a view-angle slot of 50 tilts by 0.9.
TiltedRow ViewRow(const RippleSettings& settings, double a) { return TiltRow(1.8 * settings.viewAngle, a); }

// Rebuilds the row transform on every call; callers with many points on one row build it once with
// ViewRow.
SurfacePoint SurfaceHeight(const RippleSettings& settings, double a, double b) {
  return SurfaceHeight(settings, ViewRow(settings, a), b);
}

namespace {

using engine_math::DoubleLanes;
using engine_math::kLaneCount;

// The slope scales and the height once both waves are known; T is double or lanes.
template <class T>
struct Combined {
  T sB, sA, height;
};

template <class T>
Combined<T> CombineWaves(const RippleSettings& settings, const TiltedRow& row, T s1, T s2, T h1, T h2) {
  const T G = s1 + s2;
  // G is the sum of both waves' slope factors. sB uses the row's stretch and sA its SlopeScale,
  // both scaled by larger/60; on a 600-pixel pass that is 10/G times each.
  return {row.stretch / G * settings.larger / 60, row.SlopeScale() / G * settings.larger / 60, h1 + h2};
}

void CombineWaves(const RippleSettings& settings, const TiltedRow& row, SurfacePoint& point) {
  const Combined<double> c = CombineWaves(settings, row, point.w1.s, point.w2.s, point.w1.h, point.w2.h);
  point.sB = c.sB;
  point.sA = c.sA;
  point.height = c.height;
}

}  // namespace

SurfacePoint SurfaceHeight(const RippleSettings& settings, const TiltedRow& row, double b) {
  // Only the column is mapped by the tilt; the waves are evaluated at the row's own a.
  const double bView = row.Column(b);
  SurfacePoint point;
  point.w1 = EvaluateWave(row.a, bView, settings.waves[0].params, settings.waves[0].shape);
  point.w2 = EvaluateWave(row.a, bView, settings.waves[1].params, settings.waves[1].shape);
  CombineWaves(settings, row, point);
  return point;
}

void SurfaceHeights(const RippleSettings& settings, const TiltedRow& row, const double* b, int count,
                    SurfacePoint* points) {
  // Chunks of 64 keep the work buffers on the stack for any count.
  constexpr int kMaxPoints = 64;
  double bView[kMaxPoints];
  WaveSample first[kMaxPoints];
  WaveSample second[kMaxPoints];
  for (int start = 0; start < count; start += kMaxPoints) {
    const int n = std::min(kMaxPoints, count - start);
    SurfacePoint* out = points + start;
    int i = 0;
    // Full lane groups first, then a scalar tail: with n = 10 and four lanes, points 0..7 take the
    // lane path and points 8 and 9 the scalar one.
    for (; i + kLaneCount <= n; i += kLaneCount) engine_math::StoreLanes(row.Column(engine_math::LoadLanes(b + start + i)), bView + i);
    for (; i < n; ++i) bView[i] = row.Column(b[start + i]);
    EvaluateWaveRow(row.a, bView, n, settings.waves[0].params, settings.waves[0].shape, first);
    EvaluateWaveRow(row.a, bView, n, settings.waves[1].params, settings.waves[1].shape, second);
    for (i = 0; i + kLaneCount <= n; i += kLaneCount) {
      using engine_math::EachLane;
      // Gathers each lane's slope factors and heights from the sample arrays and applies the same
      // formula as the scalar CombineWaves.
      const Combined<DoubleLanes> c = CombineWaves(
          settings, row, EachLane([&](int k) { return first[i + k].s; }), EachLane([&](int k) { return second[i + k].s; }),
          EachLane([&](int k) { return first[i + k].h; }), EachLane([&](int k) { return second[i + k].h; }));
      for (int lane = 0; lane < kLaneCount; ++lane) {
        SurfacePoint& point = out[i + lane];
        point.w1 = first[i + lane];
        point.w2 = second[i + lane];
        point.sB = c.sB[lane];
        point.sA = c.sA[lane];
        point.height = c.height[lane];
      }
    }
    // Points left over after the last full lane group.
    for (; i < n; ++i) {
      out[i].w1 = first[i];
      out[i].w2 = second[i];
      CombineWaves(settings, row, out[i]);
    }
  }
}

}  // namespace corvane::aqualume
