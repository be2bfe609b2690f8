// The engines' functions on two doubles at once (and, through the same
// templates, on four: engine_math_quad_lanes.h). Each lane goes through
// exactly the operations of the one-value function in engine_math.h, in the
// same order (branches become selects of both sides), so a lane's result has
// the same bits; the two lanes are one SSE2 register on every build we ship.
// (Four lanes in two SSE2 registers measured no faster: GCC lowers the wider
// vectors partly through memory. Processors with AVX2 take four lanes in one
// register: engine_math_quad_lanes.h.) Lanes the short paths do not cover (huge,
// infinite or NaN arguments, zeros in Atan2) go to the one-value functions.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>

#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_atan.h"
#include "corvane/workbench/engine_math_quad_lanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane::engine_math {

constexpr int kLaneCount = 2;
using DoubleLanes = double __attribute__((vector_size(8 * kLaneCount)));
using LaneMask = std::int64_t __attribute__((vector_size(8 * kLaneCount)));  // per lane: all ones or zero

inline DoubleLanes LoadLanes(const double* values) {
  DoubleLanes v;
  for (int i = 0; i < kLaneCount; ++i) v[i] = values[i];
  return v;
}

inline void StoreLanes(DoubleLanes v, double* values) {
  for (int i = 0; i < kLaneCount; ++i) values[i] = v[i];
}

inline LaneMask LaneBits(DoubleLanes x) { return std::bit_cast<LaneMask>(x); }
inline DoubleLanes LaneDoubles(LaneMask bits) { return std::bit_cast<DoubleLanes>(bits); }

inline bool AllLanes(LaneMask m) {
#if defined(__SSE2__)
  return _mm_movemask_pd(std::bit_cast<__m128d>(m)) == (1 << kLaneCount) - 1;  // one test for all lanes
#else
  for (int i = 0; i < kLaneCount; ++i) {
    if (m[i] == 0) return false;
  }
  return true;
#endif
}

// Masks from the integer bits of lanes. SSE2 has no 64-bit integer compare,
// and GCC would test such conditions lane by lane with branches, which the
// processor mispredicts whenever neighbouring points differ; 32-bit shifts
// and a shuffle give the same masks without branches.
#if defined(__SSE2__)
// All ones in a lane whose integer has bit `bit` (below 32) set.
template <int kBit>
inline LaneMask BitSetMask(LaneMask bits) {
  static_assert(kLaneCount == 2 && kBit >= 0 && kBit < 32);
  const __m128i low = _mm_srai_epi32(_mm_slli_epi32(std::bit_cast<__m128i>(bits), 31 - kBit), 31);
  return std::bit_cast<LaneMask>(_mm_shuffle_epi32(low, _MM_SHUFFLE(2, 2, 0, 0)));
}

// All ones in a lane whose sign bit is set (-0 and negative NaNs included).
inline LaneMask SignMask(DoubleLanes x) {
  const __m128i high = _mm_srai_epi32(std::bit_cast<__m128i>(x), 31);
  return std::bit_cast<LaneMask>(_mm_shuffle_epi32(high, _MM_SHUFFLE(3, 3, 1, 1)));
}
#else
template <int kBit>
inline LaneMask BitSetMask(LaneMask bits) {
  return (bits & (std::int64_t{1} << kBit)) != 0;
}

inline LaneMask SignMask(DoubleLanes x) { return LaneBits(x) < 0; }
#endif

// Correctly rounded in every lane, like the one-value square root.
inline DoubleLanes Sqrt(DoubleLanes x) {
#if defined(__SSE2__)
  static_assert(kLaneCount == 2);
  return _mm_sqrt_pd(x);
#else
  DoubleLanes v;
  for (int i = 0; i < kLaneCount; ++i) v[i] = Sqrt(x[i]);
  return v;
#endif
}

// The lane vectors the algorithms below take: two lanes, or four on AVX2.
template <class V>
concept LaneVector = std::same_as<V, DoubleLanes>
#if CORVANE_HAS_AVX2_ROWS
                     || std::same_as<V, QuadLanes>
#endif
    ;

template <LaneVector V>
using MaskOf = decltype(LaneBits(V{}));

template <LaneVector V>
constexpr int kLanesOf = static_cast<int>(sizeof(V) / sizeof(double));

// mask ? a : b per lane.
template <LaneVector V>
inline V Select(MaskOf<V> mask, V a, V b) {
  return LaneDoubles((mask & LaneBits(a)) | (~mask & LaneBits(b)));
}

// x with its sign flipped where `mask` holds: exactly the bits of -x there.
template <LaneVector V>
inline V NegateWhere(MaskOf<V> mask, V x) {
  return LaneDoubles(LaneBits(x) ^ (mask & std::numeric_limits<std::int64_t>::min()));
}

template <LaneVector V>
inline V Fabs(V x) {
  return LaneDoubles(LaneBits(x) & 0x7fffffffffffffffLL);
}

// f applied lane by lane: the way out for lanes a short path does not cover.
template <LaneVector V, class F>
inline V EachLaneOf(F f) {
  V v;
  for (int i = 0; i < kLanesOf<V>; ++i) v[i] = f(i);
  return v;
}

template <class F>
inline DoubleLanes EachLane(F f) {
  return EachLaneOf<DoubleLanes>(f);
}

namespace detail {

// Sin and cos from the kernels of the reduced argument and the quarter turns
// in the low bits of the shifted count (ShiftedQuarterTurnCount).
template <LaneVector V>
inline V SinFromKernels(V x, V shifted, V sinR, V cosR) {
  const MaskOf<V> quadrant = LaneBits(shifted);
  const V v = Select(BitSetMask<0>(quadrant), cosR, sinR);
  const V result = NegateWhere(BitSetMask<1>(quadrant), v);
  return Select<V>(x == 0.0, x, result);  // sin(-0) is -0
}

template <LaneVector V>
inline V CosFromKernels(V shifted, V sinR, V cosR) {
  const MaskOf<V> quadrant = LaneBits(shifted);
  const V v = Select(BitSetMask<0>(quadrant), sinR, cosR);
  return NegateWhere(BitSetMask<1>(quadrant + 1), v);
}

}  // namespace detail

template <LaneVector V>
inline V Sin(V x) {
  if (!AllLanes(Fabs(x) < detail::kShortReductionLimit)) return EachLaneOf<V>([&](int i) { return Sin(x[i]); });
  const V shifted = detail::ShiftedQuarterTurnCount(x);
  const detail::WideOf<V> r = detail::ReduceShortArgument(x, shifted);
  return detail::SinFromKernels(x, shifted, detail::SinKernel(r), detail::CosKernel(r));
}

template <LaneVector V>
inline V Cos(V x) {
  if (!AllLanes(Fabs(x) < detail::kShortReductionLimit)) return EachLaneOf<V>([&](int i) { return Cos(x[i]); });
  const V shifted = detail::ShiftedQuarterTurnCount(x);
  const detail::WideOf<V> r = detail::ReduceShortArgument(x, shifted);
  return detail::CosFromKernels(shifted, detail::SinKernel(r), detail::CosKernel(r));
}

namespace detail {

// The ratio t + tLo of the smaller to the larger of |y| and |x|, for the
// common case: strictly between 0 and 1 with the division's remainder taken.
// False when a lane is anything else (zeros, equal sides, infinities, NaN,
// extreme ratios): those go through the one-value function.
template <LaneVector V>
inline bool AtanRatio(V y, V x, WideOf<V>& ratio) {
  const V ax = Fabs(x);
  const V ay = Fabs(y);
  const MaskOf<V> swapped = ay > ax;
  const V num = Select(swapped, ax, ay);
  const V den = Select(swapped, ay, ax);
  if (!AllLanes((den < 0x1p990) & (num > 0x1p-960) & (num != den))) return false;
  const V t = num / den;
  const WideOf<V> td = TwoProduct(t, den);
  ratio = {t, ((num - td.hi) - td.lo) / den};
  return true;
}

// c = j/8 nearest to t in every lane, returned, and atan(c).
template <LaneVector V>
inline V NearestEighths(V t, WideOf<V>& atanC) {
  V c{};
  for (int i = 0; i < kLanesOf<V>; ++i) {
    const int j = NearestEighth(t[i]);
    c[i] = j;
    atanC.hi[i] = kAtanOfEighths[j].hi;
    atanC.lo[i] = kAtanOfEighths[j].lo;
  }
  return c * 0.125;
}

// The angle of (x, y) from the arc tangent a of its ratio.
template <LaneVector V>
inline V AngleFromRatioAtan(V y, V x, WideOf<V> a) {
  const MaskOf<V> swapped = Fabs(y) > Fabs(x);
  const WideOf<V> turned = WideComplement(kPiOver2, a);  // atan(1/t) = pi/2 - atan(t)
  a = {Select(swapped, turned.hi, a.hi), Select(swapped, turned.lo, a.lo)};
  const MaskOf<V> left = SignMask(x);
  const WideOf<V> mirrored = WideComplement(kPi, a);  // left half-plane
  a = {Select(left, mirrored.hi, a.hi), Select(left, mirrored.lo, a.lo)};
  const V angle = a.hi + a.lo;
  return NegateWhere(SignMask(y), angle);
}

}  // namespace detail

template <LaneVector V>
inline V Atan2(V y, V x) {
  detail::WideOf<V> ratio;
  if (!detail::AtanRatio(y, x, ratio)) return EachLaneOf<V>([&](int i) { return Atan2(y[i], x[i]); });
  detail::WideOf<V> atanC;
  const V c = detail::NearestEighths(ratio.hi, atanC);
  const detail::WideOf<V> quotient = detail::EighthQuotient(ratio.hi, ratio.lo, c);
  return detail::AngleFromRatioAtan(y, x, detail::AtanNearEighth(quotient, atanC));
}

// angles[i] = Atan2(y[i], x[i]) along a row, each step for the whole row
// before the next, so that the long division chains of neighbouring points
// overlap instead of waiting on each other. Four to a register where
// Avx2Enabled(); the same bits either way.
void Atan2Row(const double* y, const double* x, int count, double* angles);

}  // namespace corvane::engine_math
