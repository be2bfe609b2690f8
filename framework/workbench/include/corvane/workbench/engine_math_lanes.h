// The engines' functions on two doubles at once. Each lane goes through
// exactly the operations of the one-value function in engine_math.h, in the
// same order (branches become selects of both sides), so a lane's result has
// the same bits; the two lanes are one SSE2 register on every build we ship.
// (Four lanes in two registers measured no faster: GCC lowers the wider
// vectors partly through memory.) Lanes the short paths do not cover (huge,
// infinite or NaN arguments, zeros in Atan2) go to the one-value functions.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_atan.h"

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

// mask ? a : b per lane.
inline DoubleLanes Select(LaneMask mask, DoubleLanes a, DoubleLanes b) {
  return LaneDoubles((mask & LaneBits(a)) | (~mask & LaneBits(b)));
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

// x with its sign flipped where `mask` holds: exactly the bits of -x there.
inline DoubleLanes NegateWhere(LaneMask mask, DoubleLanes x) {
  return LaneDoubles(LaneBits(x) ^ (mask & std::numeric_limits<std::int64_t>::min()));
}

// f applied lane by lane: the way out for lanes a short path does not cover.
template <class F>
inline DoubleLanes EachLane(F f) {
  DoubleLanes v;
  for (int i = 0; i < kLaneCount; ++i) v[i] = f(i);
  return v;
}

// Correctly rounded in every lane, like the one-value square root.
inline DoubleLanes Sqrt(DoubleLanes x) {
#if defined(__SSE2__)
  static_assert(kLaneCount == 2);
  return _mm_sqrt_pd(x);
#else
  return EachLane([&](int i) { return Sqrt(x[i]); });
#endif
}

inline DoubleLanes Fabs(DoubleLanes x) { return LaneDoubles(LaneBits(x) & 0x7fffffffffffffffLL); }

namespace detail {

// Sin and cos from the kernels of the reduced argument and the quarter turns
// in the low bits of the shifted count (ShiftedQuarterTurnCount).
inline DoubleLanes SinFromKernels(DoubleLanes x, DoubleLanes shifted, DoubleLanes sinR, DoubleLanes cosR) {
  const LaneMask quadrant = LaneBits(shifted);
  const DoubleLanes v = Select(BitSetMask<0>(quadrant), cosR, sinR);
  const DoubleLanes result = NegateWhere(BitSetMask<1>(quadrant), v);
  return Select(x == 0.0, x, result);  // sin(-0) is -0
}

inline DoubleLanes CosFromKernels(DoubleLanes shifted, DoubleLanes sinR, DoubleLanes cosR) {
  const LaneMask quadrant = LaneBits(shifted);
  const DoubleLanes v = Select(BitSetMask<0>(quadrant), sinR, cosR);
  return NegateWhere(BitSetMask<1>(quadrant + 1), v);
}

}  // namespace detail

inline DoubleLanes Sin(DoubleLanes x) {
  if (!AllLanes(Fabs(x) < detail::kShortReductionLimit)) return EachLane([&](int i) { return Sin(x[i]); });
  const DoubleLanes shifted = detail::ShiftedQuarterTurnCount(x);
  const detail::WideOf<DoubleLanes> r = detail::ReduceShortArgument(x, shifted);
  return detail::SinFromKernels(x, shifted, detail::SinKernel(r), detail::CosKernel(r));
}

inline DoubleLanes Cos(DoubleLanes x) {
  if (!AllLanes(Fabs(x) < detail::kShortReductionLimit)) return EachLane([&](int i) { return Cos(x[i]); });
  const DoubleLanes shifted = detail::ShiftedQuarterTurnCount(x);
  const detail::WideOf<DoubleLanes> r = detail::ReduceShortArgument(x, shifted);
  return detail::CosFromKernels(shifted, detail::SinKernel(r), detail::CosKernel(r));
}

namespace detail {

// The ratio t + tLo of the smaller to the larger of |y| and |x|, for the
// common case: strictly between 0 and 1 with the division's remainder taken.
// False when a lane is anything else (zeros, equal sides, infinities, NaN,
// extreme ratios): those go through the one-value function.
inline bool AtanRatio(DoubleLanes y, DoubleLanes x, WideOf<DoubleLanes>& ratio) {
  const DoubleLanes ax = Fabs(x);
  const DoubleLanes ay = Fabs(y);
  const LaneMask swapped = ay > ax;
  const DoubleLanes num = Select(swapped, ax, ay);
  const DoubleLanes den = Select(swapped, ay, ax);
  if (!AllLanes((den < 0x1p990) & (num > 0x1p-960) & (num != den))) return false;
  const DoubleLanes t = num / den;
  const WideOf<DoubleLanes> td = TwoProduct(t, den);
  ratio = {t, ((num - td.hi) - td.lo) / den};
  return true;
}

// c = j/8 nearest to t in every lane, returned, and atan(c).
inline DoubleLanes NearestEighths(DoubleLanes t, WideOf<DoubleLanes>& atanC) {
  DoubleLanes c{};
  for (int i = 0; i < kLaneCount; ++i) {
    const int j = NearestEighth(t[i]);
    c[i] = j;
    atanC.hi[i] = kAtanOfEighths[j].hi;
    atanC.lo[i] = kAtanOfEighths[j].lo;
  }
  return c * 0.125;
}

// The angle of (x, y) from the arc tangent a of its ratio.
inline DoubleLanes AngleFromRatioAtan(DoubleLanes y, DoubleLanes x, WideOf<DoubleLanes> a) {
  const LaneMask swapped = Fabs(y) > Fabs(x);
  const WideOf<DoubleLanes> turned = WideComplement(kPiOver2, a);  // atan(1/t) = pi/2 - atan(t)
  a = {Select(swapped, turned.hi, a.hi), Select(swapped, turned.lo, a.lo)};
  const LaneMask left = SignMask(x);
  const WideOf<DoubleLanes> mirrored = WideComplement(kPi, a);  // left half-plane
  a = {Select(left, mirrored.hi, a.hi), Select(left, mirrored.lo, a.lo)};
  const DoubleLanes angle = a.hi + a.lo;
  return NegateWhere(SignMask(y), angle);
}

}  // namespace detail

inline DoubleLanes Atan2(DoubleLanes y, DoubleLanes x) {
  detail::WideOf<DoubleLanes> ratio;
  if (!detail::AtanRatio(y, x, ratio)) return EachLane([&](int i) { return Atan2(y[i], x[i]); });
  detail::WideOf<DoubleLanes> atanC;
  const DoubleLanes c = detail::NearestEighths(ratio.hi, atanC);
  const detail::WideOf<DoubleLanes> quotient = detail::EighthQuotient(ratio.hi, ratio.lo, c);
  return detail::AngleFromRatioAtan(y, x, detail::AtanNearEighth(quotient, atanC));
}

// angles[i] = Atan2(y[i], x[i]) along a row, each step for the whole row
// before the next, so that the long division chains of neighbouring points
// overlap instead of waiting on each other.
void Atan2Row(const double* y, const double* x, int count, double* angles);

}  // namespace corvane::engine_math
