// A hash of the engine maths' results over a fixed set of arguments. Every
// build (Linux, 64-bit Windows under Wine) must print the same value: the
// engines' renders depend on these bits.
#pragma once

#include <bit>
#include <cstdint>

#include "corvane/workbench/engine_math.h"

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
inline std::uint64_t EngineMathFingerprint() {
  namespace em = corvane::engine_math;
  BitHash hash;
  for (int i = 0; i < 200000; ++i) {
    double a = -10000.0 + i * 0.1000000003;  // irrational-looking step
    double b = (i % 977) * 0.0137 - 6.5;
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
  for (int i = 0; i < 2000; ++i, huge *= -0.7) {
    hash.Add(em::Sin(huge));
    hash.Add(em::Cos(huge));
  }
  return hash.Value();
}

}  // namespace corvane::engine_math_test
