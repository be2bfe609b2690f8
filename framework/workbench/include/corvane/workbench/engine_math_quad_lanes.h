// Four doubles in one 256-bit register, for code built for AVX2 and chosen at
// run time (Avx2Enabled): the type and its primitives. The lane algorithms
// (Sin, Cos, Atan2) in engine_math_lanes.h take this type as they take the
// two-lane one, so every lane goes through exactly the operations of the
// one-value functions: the same bits. AVX2 brings no fused multiply-add, so
// nothing is contracted.
//
// The primitives that need AVX2 instructions carry the AVX2 target and are
// only ever inlined into functions marked CORVANE_AVX2_ROW: those are built
// for AVX2 with everything they call inlined (flatten), so no shared inline
// copy of any function is built for AVX2 and reached from code that runs on
// processors without it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// GCC only: clang builds every function it is given before inlining, and
// refuses 256-bit vectors in functions not built for AVX (the fuzz builds
// keep two lanes).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CORVANE_HAS_AVX2_ROWS 1
#endif

#if CORVANE_HAS_AVX2_ROWS

#include <immintrin.h>

#define CORVANE_AVX2 __attribute__((target("avx2")))
// A row function built for AVX2, with every call it makes inlined.
#define CORVANE_AVX2_ROW __attribute__((target("avx2"), flatten))

namespace corvane::engine_math {

constexpr int kQuadCount = 4;
using QuadLanes = double __attribute__((vector_size(8 * kQuadCount)));
using QuadMask = std::int64_t __attribute__((vector_size(8 * kQuadCount)));  // per lane: all ones or zero

inline QuadLanes LoadQuad(const double* values) {
  QuadLanes v;
  std::memcpy(&v, values, sizeof v);
  return v;
}

inline void StoreQuad(QuadLanes v, double* values) { std::memcpy(values, &v, sizeof v); }

inline QuadMask LaneBits(QuadLanes x) { return std::bit_cast<QuadMask>(x); }
inline QuadLanes LaneDoubles(QuadMask bits) { return std::bit_cast<QuadLanes>(bits); }

CORVANE_AVX2 inline bool AllLanes(QuadMask m) {
  return _mm256_movemask_pd(std::bit_cast<__m256d>(m)) == (1 << kQuadCount) - 1;
}

// The two-lane BitSetMask and SignMask (engine_math_lanes.h), per 128-bit half.
template <int kBit>
CORVANE_AVX2 inline QuadMask BitSetMask(QuadMask bits) {
  static_assert(kBit >= 0 && kBit < 32);
  const __m256i low = _mm256_srai_epi32(_mm256_slli_epi32(std::bit_cast<__m256i>(bits), 31 - kBit), 31);
  return std::bit_cast<QuadMask>(_mm256_shuffle_epi32(low, _MM_SHUFFLE(2, 2, 0, 0)));
}

CORVANE_AVX2 inline QuadMask SignMask(QuadLanes x) {
  const __m256i high = _mm256_srai_epi32(std::bit_cast<__m256i>(x), 31);
  return std::bit_cast<QuadMask>(_mm256_shuffle_epi32(high, _MM_SHUFFLE(3, 3, 1, 1)));
}

// Correctly rounded in every lane, like the one-value square root.
CORVANE_AVX2 inline QuadLanes Sqrt(QuadLanes x) { return _mm256_sqrt_pd(x); }

}  // namespace corvane::engine_math

#endif  // CORVANE_HAS_AVX2_ROWS

namespace corvane::engine_math {

// Whether the row functions take their AVX2 forms: the processor and the
// system support AVX2 and nothing has switched them off. Every form gives the
// same bits; the switch lets tests and benchmarks compare them.
bool Avx2Enabled();
void AllowAvx2(bool allowed);

}  // namespace corvane::engine_math
