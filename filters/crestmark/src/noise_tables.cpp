#include "corvane/crestmark/noise_tables.h"

#include "corvane/workbench/random.h"
#include "int_ops.h"

namespace corvane::crestmark {
namespace {

constexpr int kSmoothingPasses = 100;
constexpr int kHalf = NoiseTables::kSize / 2;

// 0 .. kSize - 1 also for negative n.
std::int32_t WrapIndex(std::int32_t n) {
  std::int32_t r = n % NoiseTables::kSize;
  return r < 0 ? r + NoiseTables::kSize : r;
}

}  // namespace

void NoiseTables::Build() {
  CrtRandom& generator = ModuleRandom();
  generator.Seed(0);
  for (int i = 0; i < kSize; ++i) {
    raw[i] = (generator.Draw() - 16383) * 16;
    const std::int32_t high = generator.Draw();  // the first draw is the one multiplied
    const std::int32_t low = generator.Draw();
    offsets[i] = high * 256 + low;
  }

  for (int pass = 0; pass < kSmoothingPasses; ++pass) {
    std::int32_t carry = 0;
    for (int i = 0; i < kSize; ++i) {
      const std::int32_t v = WrapAdd(raw[i], carry);
      carry = WrapMul(v, 937) / 1000;
      raw[i] = v / 16;
    }
  }

  // Cross-fade the table with itself shifted by half its length, so that it
  // wraps around without a seam.
  for (int i = 0; i < kSize; ++i) {
    const double t = i * 0.000025;
    const double w1 = (1 - t) * t;
    double u = t + 0.5;
    if (u > 1) u = u - 1;
    const double w2 = (1 - u) * u;
    smooth[i] = (raw[(i + kHalf) % kSize] * w2 + raw[i] * w1) * 0.0003333333333333333;
  }
}

double ShapeNoise(const NoiseTables& tables, std::int32_t n) {
  const std::int32_t scaled = WrapMul(49, n);
  const std::int32_t i1 = WrapIndex(n);
  const std::int32_t i2 = WrapIndex(-13333 - scaled / 57);
  const std::int32_t i3 = WrapIndex(-20000 - scaled / 47);
  return tables.smooth[i1] + tables.smooth[i2] + tables.smooth[i3];
}

std::int32_t CellIndex(std::int32_t k) {
  if (k >= 0) return k % NoiseTables::kSize;
  // 64-bit so that the most negative k does not overflow on negation.
  const std::int64_t wide = k;
  return static_cast<std::int32_t>(wide + NoiseTables::kSize * ((-wide) / NoiseTables::kSize + 1) - 1);
}

}  // namespace corvane::crestmark
