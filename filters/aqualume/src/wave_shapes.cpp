// The twenty waveforms. Every product is taken left to right as the formulas
// read, squares and cubes are products, so that renders are fixed to the bit.
#include "corvane/aqualume/wave.h"

#include <algorithm>
#include <array>
#include <utility>

#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_lane_pair.h"
#include "corvane/workbench/engine_math_lanes.h"
#include "corvane/workbench/engine_math_quad_lanes.h"

namespace corvane::aqualume {
namespace {

using engine_math::Atan2;
using engine_math::Constant;
using engine_math::DoubleLanes;
using engine_math::kLaneCount;
using engine_math::Cos;
using engine_math::Fabs;
using engine_math::Sin;
using engine_math::Sqrt;

constexpr double kPi = 3.141592653589793;
constexpr double kFlatAmplitude = 0.005;

template <class T>
T Square(T x) {
  return x * x;
}

// Centre damping, always used squared.
template <class T>
T Damping2(T t) {
  const T g = 1 - 1 / (9 * (t * t) + 1);
  return g * g;
}

// The terms that depend on the shape's distance d through rho = d - S.
template <class T>
class Radial {
 public:
  Radial(const WaveParams& P, T d) : P_(P), rho_(d - P.S), expander_(P.E > 0 ? 0.6 * P.E : P.E) {}

  // Effective frequency with the expander. Without an expander the factor is
  // exactly 1 (a zero over a positive number, taken from 1), so the division
  // is skipped.
  T Fe(double c) const {
    if (expander_ == 0) return Constant<T>(c * P_.F);
    return c * P_.F * (1 - expander_ / (8 * (rho_ * rho_) + 1));
  }

  // Decaying envelope.
  T Env(double c) const {
    const T x = c * P_.D * rho_;
    return P_.A / ((x * x) * (x * x) + 1);
  }

 private:
  const WaveParams& P_;
  T rho_;
  double expander_;
};

// sqrt((sqrt(x² + 0.0002) - offset)² + 0.0002): a softened |x| - offset.
template <class T>
T SoftDistance(T x, double offset) {
  return Sqrt(Square(Sqrt(x * x + 0.0002) - offset) + 0.0002);
}

// Distance with an angular modulation: sqrt((1 + depth sin(arg)) (u² + v²)).
template <class T>
T ModulatedRadius(double depth, T arg, T u, T v) {
  return Sqrt((1 + depth * Sin(arg)) * (u * u + v * v));
}

// The common form cos(Fe(1) d pi + M theta - 2 pi S) w.
template <class T>
T PlainHeight(T fe, T d, T angular, double phase, T w) {
  return Cos(fe * d * kPi + angular - phase) * w;
}

// How a shape uses the angle theta, the dearest term.
enum class AngleUse : std::uint8_t {
  kNever,
  // Only through a multiple of the spirality M, which is a zero added to a
  // positive phase when M is 0: the same result with theta taken as 0.
  kWhenSpiralling,
  kAlways,
};

struct WaveShapeTraits {
  AngleUse angle;
};

constexpr WaveShapeTraits kWaveShapeTraits[kWaveShapeCount] = {
    /* kRings */ {AngleUse::kWhenSpiralling},
    /* kCheckerboard */ {AngleUse::kNever},
    /* kSpiral */ {AngleUse::kAlways},
    /* kStarburst */ {AngleUse::kAlways},
    /* kTwistedDiamond */ {AngleUse::kWhenSpiralling},
    /* kSquareRings */ {AngleUse::kNever},
    /* kCorner */ {AngleUse::kWhenSpiralling},
    /* kRippledLines */ {AngleUse::kNever},
    /* kCobweb */ {AngleUse::kAlways},
    /* kTrefoil */ {AngleUse::kAlways},
    /* kLines */ {AngleUse::kWhenSpiralling},
    /* kSwirl */ {AngleUse::kAlways},
    /* kOffsetRings */ {AngleUse::kAlways},
    /* kCounterSwirl */ {AngleUse::kAlways},
    /* kClover */ {AngleUse::kAlways},
    /* kSoftSquare */ {AngleUse::kAlways},
    /* kPentagon */ {AngleUse::kAlways},
    /* kFivePointStar */ {AngleUse::kAlways},
    /* kWhorl */ {AngleUse::kAlways},
    /* kRoundedRectangle */ {AngleUse::kAlways},
};

bool UsesAngle(WaveShape shape, double M) {
  switch (kWaveShapeTraits[shape].angle) {
    case AngleUse::kNever: return false;
    case AngleUse::kWhenSpiralling: return M != 0;
    case AngleUse::kAlways: return true;
  }
  return true;
}

// Shape numbers outside the twenty are evaluated as kRings.
WaveShape KnownShape(int shape) { return shape >= 0 && shape < kWaveShapeCount ? static_cast<WaveShape>(shape) : kRings; }

// The wave's own coordinates of a point: along (u) and across (v) its rotation.
struct Turned {
  double u, v;
};

Turned TurnPoint(double a, double b, const WaveParams& P) {
  const double p = a - P.cr;
  const double q = b - P.cc;
  return {p * P.cosR - q * P.sinR, q * P.cosR + p * P.sinR};
}

// A WaveSample, or two of them side by side.
template <class T>
struct WaveSampleOf {
  T h, s, w;
};

// The waveform at a point of the wave's own coordinates with its angle theta.
template <class T>
[[gnu::always_inline]] inline WaveSampleOf<T> ShapeAt(T u, T v, T theta, const WaveParams& P, WaveShape shape) {
  const T r = Sqrt(u * u + v * v);
  const double M = P.M;
  const double phase = 2 * kPi * P.S;

  switch (shape) {
    case kCheckerboard: {
      const T a1 = Sqrt(u * u + 0.0001);
      const T b1 = Sqrt(v * v + 0.0001);
      const Radial<T> rad(P, a1 + b1);
      const T fe = rad.Fe(0.7);
      const T w = rad.Env(0.7);
      const T h = Cos(fe * a1 * kPi) * Cos(fe * b1 * kPi) * w;
      return {h, 0.4 * (0.1 * fe + 1) * fe * w + 1, w};
    }
    case kSpiral: {
      const Radial<T> rad(P, r);
      const T w = rad.Env(1) * Damping2(4 * r);
      const T h = Sin(2 * M * r + P.F * theta - phase) * w;
      return {h, 0.27 * w * (0.7 * Fabs(M) + P.F) / (r + 0.01) + 1, w};
    }
    case kStarburst: {
      const Radial<T> rad(P, r);
      const T fe = rad.Fe(0.7);
      const T w = rad.Env(0.9) * Damping2(8 * r);
      const T h = Cos(fe * r * kPi + M * theta / 3 - phase) * Sin(10 * theta) * w;
      return {h, 0.8 * fe * w / (r + 0.5) + 1, w};
    }
    case kTwistedDiamond: {
      const T d = Sqrt(u * u + 0.0002) + Sqrt(v * v + 0.0002);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(0.8);
      const T w = rad.Env(1.5) * Damping2(8 * d);
      const T cube = (theta * theta) * theta;
      const T h = Cos(M * cube * 5 / (3 * (kPi * kPi)) + fe * d * kPi - phase) * w;
      return {h, 1.4 * fe * w + 1, w};
    }
    case kSquareRings: {
      const T p5 = 0.8 * (u + v);
      const T q5 = 0.8 * (u - v);
      const T d = SoftDistance(p5, 0.25) + SoftDistance(q5, 0.25);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(0.8);
      const T w = rad.Env(1.3) * Damping2(8 * d);
      const T h = Cos(fe * d * kPi - phase) * w;
      return {h, 1.4 * fe * w + 1, w};
    }
    case kCorner: {
      const T d = (Sqrt(u * u + 0.0002) + u) + (Sqrt(v * v + 0.0002) + v);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(0.4);
      const T w = rad.Env(0.6) * Damping2(2 * d);
      return {PlainHeight(fe, d, M * theta, phase, w), 2 * fe * w + 1, w};
    }
    case kRippledLines: {
      const T d = Sqrt(v * v + 0.0005);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(1);
      const double k7 = M >= 0 ? (M / 3 + 1) / 2 : (M / 3 - 2) / 2;
      const T m7 = 0.2 * (Cos(k7 * kPi * fe * d - phase) + 1);
      const T c7 = 1 - m7 + m7 * Cos(k7 * fe * (u + v));
      const T w = rad.Env(1) * c7;
      const T h = Cos(fe * d * kPi - phase) * c7 * w;
      return {h, fe * w + 1, w};
    }
    case kCobweb: {
      const Radial<T> rad(P, r);
      const T fe = rad.Fe(1);
      const double k8 = M >= 0 ? M / 3 : M / 3 - 1;
      const T ring = Cos(fe * r * kPi - phase);
      const T m8 = 0.2 * (ring + 1);
      const T c8 = 1 - m8 + m8 * Cos(40 * r + 7 * theta);
      const T w = rad.Env(1) * Damping2(4 * r) * c8;
      // With k8 = 0 the turn is a zero added to fe r pi (never -0): the same cosine.
      const T h = (k8 == 0 ? ring : Cos(k8 * theta + fe * r * kPi - phase)) * c8 * w;
      return {h, fe * w + 1, w};
    }
    case kTrefoil: {
      const T d = ModulatedRadius(0.3, (M / 24 + 1) * kPi + 3 * theta, u, v);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(1);
      const T w = rad.Env(1) * Damping2(8 * d);
      return {PlainHeight(fe, d, M * theta, phase, w), fe * w + 1, w};
    }
    case kLines: {
      const T d = Sqrt(v * v + 0.0005);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(1);
      const T w = M != 0 ? rad.Env(1) * Damping2(150 * (u * u + v * v)) : rad.Env(1);
      return {PlainHeight(fe, d, 2 * M * theta, phase, w), fe * w + 1, w};
    }
    case kSwirl:
    case kCounterSwirl: {
      const Radial<T> rad(P, r);
      const T fe = rad.Fe(1);
      const double N = M >= 0 ? M / 3 + 1 : M / 3;
      const T c = shape == kSwirl ? 0.7 + 0.3 * Cos(20 * Fabs(N) * r + 4 * N * theta)
                                   : 0.7 + 0.3 * Cos(4 * N * theta - 20 * Fabs(N) * r);
      const T w = rad.Env(1) * Damping2(8 * r) * c;
      const T h = Cos(fe * r * kPi + 4 * N * theta - phase) * c * w;
      const T s = shape == kSwirl ? (0.3 * Fabs(N) + 1) * fe * w + 1 : 0.6 * (0.3 * Fabs(N) + 1) * fe * w + 1;
      return {h, s, w};
    }
    case kOffsetRings: {
      const T d = r - 0.5 * Sin(theta);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(1);
      const T w = rad.Env(1) * Damping2(2 * r);
      return {PlainHeight(fe, d, M * theta, phase, w), fe * w + 1, w};
    }
    case kClover:
    case kSoftSquare: {
      const double depth = shape == kClover ? 0.5 : 0.2;
      const T d = ModulatedRadius(depth, (M / 8 + 1) * kPi / 2 + 4 * theta, u, v);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(1);
      const T w = rad.Env(1) * Damping2(8 * d);
      const T s = shape == kClover ? 1.3 * fe * w + 1 : fe * w + 1;
      return {PlainHeight(fe, d, M * theta, phase, w), s, w};
    }
    case kPentagon:
    case kFivePointStar: {
      const double depth = shape == kPentagon ? 0.1 : 0.5;
      const T d = ModulatedRadius(depth, 5 * theta, u, v);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(1);
      const T w = rad.Env(1) * Damping2((shape == kPentagon ? 20 : 8) * d);
      const T s = shape == kPentagon ? fe * w + 1 : 1.3 * fe * w + 1;
      return {PlainHeight(fe, d, M * theta, phase, w), s, w};
    }
    case kWhorl: {
      const Radial<T> rad(P, r);
      const T fe = rad.Fe(1);
      const double k18 = M >= 0 ? M / 3 + 1 : M / 3 - 1;
      const T w = rad.Env(1) * Damping2(8 * r);
      const T cube = (theta * theta) * theta;
      const T h = Cos(fe * r * kPi + cube * (5 / (kPi * kPi)) * k18 - phase) * w;
      return {h, fe * w + 1, w};
    }
    case kRoundedRectangle: {
      const T a19 = SoftDistance(u, 0.14);
      const T b19 = SoftDistance(v, 0.14);
      const T d = Sqrt(a19 * a19 + b19 * b19);
      const Radial<T> rad(P, d);
      const T fe = rad.Fe(1);
      const double k19 = M >= 0 ? M + 2 : M - 2;
      const T w = rad.Env(1) * Damping2(150 * (u * u + v * v));
      return {PlainHeight(fe, d, k19 * theta, phase, w), fe * w + 1, w};
    }
    case kRings:
    default: {
      const Radial<T> rad(P, r);
      const T fe = rad.Fe(1);
      const T w = rad.Env(1) * Damping2(8 * r);
      return {PlainHeight(fe, r, M * theta, phase, w), fe * w + 1, w};
    }
  }
}

// One shape over a row of points, its formulas fixed at compile time; several
// points at a time (the same bits as one at a time).
template <WaveShape kShape>
void ShapeRow(const double* u, const double* v, const double* theta, int count, const WaveParams& P,
              WaveSample* samples) {
  using engine_math::kLanePairCount;
  using engine_math::LanePair;
  using engine_math::LoadLanePair;
  int i = 0;
  for (; i + kLanePairCount <= count; i += kLanePairCount) {
    const WaveSampleOf<LanePair> lanes = ShapeAt(LoadLanePair(u + i), LoadLanePair(v + i), LoadLanePair(theta + i), P, kShape);
    for (int lane = 0; lane < kLanePairCount; ++lane) {
      samples[i + lane] = {LaneOf(lanes.h, lane), LaneOf(lanes.s, lane), LaneOf(lanes.w, lane)};
    }
  }
  for (; i + kLaneCount <= count; i += kLaneCount) {
    const WaveSampleOf<DoubleLanes> lanes =
        ShapeAt(engine_math::LoadLanes(u + i), engine_math::LoadLanes(v + i), engine_math::LoadLanes(theta + i), P, kShape);
    for (int lane = 0; lane < kLaneCount; ++lane) samples[i + lane] = {lanes.h[lane], lanes.s[lane], lanes.w[lane]};
  }
  for (; i < count; ++i) {
    const WaveSampleOf<double> one = ShapeAt(u[i], v[i], theta[i], P, kShape);
    samples[i] = {one.h, one.s, one.w};
  }
}

#if CORVANE_HAS_AVX2_ROWS
// ShapeRow four points to a register, for processors with AVX2.
template <WaveShape kShape>
CORVANE_AVX2_ROW void ShapeRowAvx2(const double* u, const double* v, const double* theta, int count,
                                   const WaveParams& P, WaveSample* samples) {
  using engine_math::kQuadCount;
  using engine_math::LoadQuad;
  int i = 0;
  for (; i + kQuadCount <= count; i += kQuadCount) {
    const WaveSampleOf<engine_math::QuadLanes> lanes = ShapeAt(LoadQuad(u + i), LoadQuad(v + i), LoadQuad(theta + i), P, kShape);
    for (int lane = 0; lane < kQuadCount; ++lane) samples[i + lane] = {lanes.h[lane], lanes.s[lane], lanes.w[lane]};
  }
  for (; i < count; ++i) {
    const WaveSampleOf<double> one = ShapeAt(u[i], v[i], theta[i], P, kShape);
    samples[i] = {one.h, one.s, one.w};
  }
}
#endif

using ShapeRowFunction = void (*)(const double*, const double*, const double*, int, const WaveParams&, WaveSample*);

template <int... kShapes>
constexpr std::array<ShapeRowFunction, sizeof...(kShapes)> MakeShapeRows(std::integer_sequence<int, kShapes...>) {
  return {&ShapeRow<static_cast<WaveShape>(kShapes)>...};
}

constexpr auto kShapeRows = MakeShapeRows(std::make_integer_sequence<int, kWaveShapeCount>{});

#if CORVANE_HAS_AVX2_ROWS
template <int... kShapes>
constexpr std::array<ShapeRowFunction, sizeof...(kShapes)> MakeShapeRowsAvx2(std::integer_sequence<int, kShapes...>) {
  return {&ShapeRowAvx2<static_cast<WaveShape>(kShapes)>...};
}

constexpr auto kShapeRowsAvx2 = MakeShapeRowsAvx2(std::make_integer_sequence<int, kWaveShapeCount>{});
#endif

ShapeRowFunction ShapeRowFor(WaveShape shape) {
#if CORVANE_HAS_AVX2_ROWS
  if (engine_math::Avx2Enabled()) return kShapeRowsAvx2[shape];
#endif
  return kShapeRows[shape];
}

}  // namespace

WaveSample EvaluateWave(double a, double b, const WaveParams& P, int shape) {
  if (P.A < kFlatAmplitude) return {0.0, 1.0, 0.0};
  const WaveShape known = KnownShape(shape);
  const Turned t = TurnPoint(a, b, P);
  const double theta = UsesAngle(known, P.M) ? Atan2(t.u, t.v) : 0.0;
  const WaveSampleOf<double> one = ShapeAt(t.u, t.v, theta, P, known);
  return {one.h, one.s, one.w};
}

void EvaluateWaveRow(double a, const double* b, int count, const WaveParams& P, int shape, WaveSample* samples) {
  if (P.A < kFlatAmplitude) {
    for (int i = 0; i < count; ++i) samples[i] = {0.0, 1.0, 0.0};
    return;
  }
  // In stages over the points: the turned coordinates, the angles (the
  // dearest term), then the shape, each several points at a time.
  constexpr int kMaxPoints = 64;
  double u[kMaxPoints];
  double v[kMaxPoints];
  double theta[kMaxPoints];
  const WaveShape known = KnownShape(shape);
  const bool usesAngle = UsesAngle(known, P.M);
  const ShapeRowFunction shapeRow = ShapeRowFor(known);
  for (int start = 0; start < count; start += kMaxPoints) {
    const int n = std::min(kMaxPoints, count - start);
    for (int i = 0; i < n; ++i) {
      const Turned t = TurnPoint(a, b[start + i], P);
      u[i] = t.u;
      v[i] = t.v;
    }
    if (usesAngle) {
      engine_math::Atan2Row(u, v, n, theta);
    } else {
      std::fill_n(theta, n, 0.0);
    }
    shapeRow(u, v, theta, n, P, samples + start);
  }
}

}  // namespace corvane::aqualume
