// A hash of the engine maths' results over a fixed set of arguments. Every
// build (Linux, 64-bit Windows under Wine) must print the same value: the
// engines' renders depend on these bits.
#pragma once

#include <bit>
#include <cstdint>

#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_lanes.h"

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

inline std::uint64_t EngineMathFingerprint() {
  namespace em = corvane::engine_math;
  BitHash hash;
  for (int i = 0; i < kFingerprintPoints; ++i) {
    double a = FingerprintA(i);
    double b = FingerprintB(i);
    hash.Add(em::Sin(a));
    hash.Add(em::Cos(a));
    hash.Add(em::Sin(b));
    hash.Add(em::Cos(b));
    hash.Add(em::Exp(b * 100.0));
    hash.Add(em::Atan2(a, b));
    hash.Add(em::Atan2(b, a * 1e-4));
    hash.Add(em::Pow(i * 0.00731, b * 0.5));
    hash.Add(em::Pow(a * 1e-4 + 1.0, b * 150.0));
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
      const int n = i + lane;
      hash.Add(sinA[lane]);
      hash.Add(cosA[lane]);
      hash.Add(sinB[lane]);
      hash.Add(cosB[lane]);
      hash.Add(em::Exp(b[lane] * 100.0));
      hash.Add(atanAB[lane]);
      hash.Add(atanBA[lane]);
      hash.Add(em::Pow(n * 0.00731, b[lane] * 0.5));
      hash.Add(em::Pow(a[lane] * 1e-4 + 1.0, b[lane] * 150.0));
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

}  // namespace corvane::engine_math_test
