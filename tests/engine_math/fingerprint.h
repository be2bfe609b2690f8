// A hash of the engine maths' results over a fixed set of arguments. Every
// build (Linux, 64-bit Windows under Wine) must print the same value: the
// engines' renders depend on these bits.
#pragma once

#include <bit>
#include <cstdint>

#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_lane_pair.h"
#include "corvane/workbench/engine_math_lanes.h"
#include "corvane/workbench/engine_math_quad_lanes.h"

namespace corvane::engine_math_test {

class BitHash {
 public:
  void Add(double v) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
      state_ = (state_ ^ ((bits >> (8 * i)) & 0xff)) * 0x100000001b3ULL;
    }
  }
  std::uint64_t Value() const { return state_; }

 private:
  std::uint64_t state_ = 0xcbf29ce484222325ULL;  // FNV-1a
};

// Arguments cover the engines' ranges densely and the edges sparsely.
inline double FingerprintA(int i) { return -10000.0 + i * 0.1000000003; }  // irrational-looking step
inline double FingerprintB(int i) { return (i % 977) * 0.0137 - 6.5; }
constexpr int kFingerprintPoints = 200000;
constexpr int kFingerprintHugeValues = 2000;

// The results a fingerprint takes of point n besides Exp and Pow, which are
// always taken one value at a time.
struct PointResults {
  double sinA, cosA, sinB, cosB, atanAB, atanBA;
};

inline void AddPoint(BitHash& hash, int n, double a, double b, const PointResults& r) {
  namespace em = corvane::engine_math;
  hash.Add(r.sinA);
  hash.Add(r.cosA);
  hash.Add(r.sinB);
  hash.Add(r.cosB);
  hash.Add(em::Exp(b * 100.0));
  hash.Add(r.atanAB);
  hash.Add(r.atanBA);
  hash.Add(em::Pow(n * 0.00731, b * 0.5));
  hash.Add(em::Pow(a * 1e-4 + 1.0, b * 150.0));
}

inline std::uint64_t EngineMathFingerprint() {
  namespace em = corvane::engine_math;
  BitHash hash;
  for (int i = 0; i < kFingerprintPoints; ++i) {
    const double a = FingerprintA(i);
    const double b = FingerprintB(i);
    AddPoint(hash, i, a, b, {em::Sin(a), em::Cos(a), em::Sin(b), em::Cos(b), em::Atan2(a, b), em::Atan2(b, a * 1e-4)});
  }
  double huge = 1e300;
  for (int i = 0; i < kFingerprintHugeValues; ++i, huge *= -0.7) {
    hash.Add(em::Sin(huge));
    hash.Add(em::Cos(huge));
  }
  return hash.Value();
}

// The same hash with Sin, Cos and Atan2 taken several arguments at a time:
// equal to the one above exactly when every lane has the one-value bits.
inline std::uint64_t EngineMathLanesFingerprint() {
  namespace em = corvane::engine_math;
  constexpr int kLanes = em::kLaneCount;
  static_assert(kFingerprintPoints % kLanes == 0 && kFingerprintHugeValues % kLanes == 0);
  BitHash hash;
  for (int i = 0; i < kFingerprintPoints; i += kLanes) {
    const em::DoubleLanes a = em::EachLane([&](int lane) { return FingerprintA(i + lane); });
    const em::DoubleLanes b = em::EachLane([&](int lane) { return FingerprintB(i + lane); });
    const em::DoubleLanes sinA = em::Sin(a), cosA = em::Cos(a), sinB = em::Sin(b), cosB = em::Cos(b);
    const em::DoubleLanes atanAB = em::Atan2(a, b), atanBA = em::Atan2(b, a * 1e-4);
    for (int lane = 0; lane < kLanes; ++lane) {
      AddPoint(hash, i + lane, a[lane], b[lane],
               {sinA[lane], cosA[lane], sinB[lane], cosB[lane], atanAB[lane], atanBA[lane]});
    }
  }
  double huge = 1e300;
  for (int i = 0; i < kFingerprintHugeValues; i += kLanes) {
    em::DoubleLanes x;
    for (int lane = 0; lane < kLanes; ++lane, huge *= -0.7) x[lane] = huge;
    const em::DoubleLanes s = em::Sin(x), c = em::Cos(x);
    for (int lane = 0; lane < kLanes; ++lane) {
      hash.Add(s[lane]);
      hash.Add(c[lane]);
    }
  }
  return hash.Value();
}

// Sin and Cos along a row four arguments at a time, two lane vectors side by
// side; count is a multiple of four.
inline void SinCosRowLanePairs(const double* x, int count, double* sines, double* cosines) {
  namespace em = corvane::engine_math;
  for (int k = 0; k < count; k += em::kLanePairCount) {
    const em::LanePair p = em::LoadLanePair(x + k);
    const em::LanePair s = em::Sin(p), c = em::Cos(p);
    for (int lane = 0; lane < em::kLanePairCount; ++lane) {
      sines[k + lane] = em::LaneOf(s, lane);
      cosines[k + lane] = em::LaneOf(c, lane);
    }
  }
}

#if CORVANE_HAS_AVX2_ROWS
// The same four at a time in one AVX2 register; only for Avx2Enabled().
CORVANE_AVX2_ROW inline void SinCosRowAvx2(const double* x, int count, double* sines, double* cosines) {
  namespace em = corvane::engine_math;
  for (int k = 0; k < count; k += em::kQuadCount) {
    const em::QuadLanes q = em::LoadQuad(x + k);
    em::StoreQuad(em::Sin(q), sines + k);
    em::StoreQuad(em::Cos(q), cosines + k);
  }
}
#endif

// The same hash again with Sin and Cos taken a row at a time by `sinCosRow`
// (one of the two above) and the arc tangents by Atan2Row, in whichever form
// Avx2Enabled() selects.
template <class SinCosRow>
inline std::uint64_t EngineMathRowFingerprint(SinCosRow sinCosRow) {
  namespace em = corvane::engine_math;
  constexpr int kRow = 100;  // points per Atan2Row call: groups, pairs of groups and a lone group
  static_assert(kFingerprintPoints % kRow == 0 && kRow % 4 == 0 && kFingerprintHugeValues % 4 == 0);
  BitHash hash;
  double a[kRow], b[kRow], scaledA[kRow], atanAB[kRow], atanBA[kRow], sinA[kRow], cosA[kRow], sinB[kRow], cosB[kRow];
  for (int first = 0; first < kFingerprintPoints; first += kRow) {
    for (int k = 0; k < kRow; ++k) {
      a[k] = FingerprintA(first + k);
      b[k] = FingerprintB(first + k);
      scaledA[k] = a[k] * 1e-4;
    }
    em::Atan2Row(a, b, kRow, atanAB);
    em::Atan2Row(b, scaledA, kRow, atanBA);
    sinCosRow(a, kRow, sinA, cosA);
    sinCosRow(b, kRow, sinB, cosB);
    for (int k = 0; k < kRow; ++k) {
      AddPoint(hash, first + k, a[k], b[k], {sinA[k], cosA[k], sinB[k], cosB[k], atanAB[k], atanBA[k]});
    }
  }
  double huge[kFingerprintHugeValues], sines[kFingerprintHugeValues], cosines[kFingerprintHugeValues];
  huge[0] = 1e300;
  for (int i = 1; i < kFingerprintHugeValues; ++i) huge[i] = huge[i - 1] * -0.7;
  sinCosRow(huge, kFingerprintHugeValues, sines, cosines);
  for (int i = 0; i < kFingerprintHugeValues; ++i) {
    hash.Add(sines[i]);
    hash.Add(cosines[i]);
  }
  return hash.Value();
}

// The row fingerprint in the two-lane forms, on every processor.
inline std::uint64_t EngineMathLanePairFingerprint() {
  corvane::engine_math::AllowAvx2(false);
  const std::uint64_t value = EngineMathRowFingerprint(SinCosRowLanePairs);
  corvane::engine_math::AllowAvx2(true);
  return value;
}

// The row fingerprint in the AVX2 forms; false where the processor has none.
inline bool EngineMathAvx2Fingerprint(std::uint64_t& value) {
  corvane::engine_math::AllowAvx2(true);
#if CORVANE_HAS_AVX2_ROWS
  if (corvane::engine_math::Avx2Enabled()) {
    value = EngineMathRowFingerprint(SinCosRowAvx2);
    return true;
  }
#endif
  return false;
}

}  // namespace corvane::engine_math_test
