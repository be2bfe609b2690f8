// Transcendental functions for the effect engines. Engines call these and
// never <cmath> directly, so that a render gives the same bytes on every
// platform whatever its maths library does.
//
// Sin, Cos, Atan2, Exp and Pow are our own: they use only +, -, *, /,
// comparisons and bit manipulation of doubles, each step rounded once in IEEE
// double (the build forbids contraction and x87 precision), so every compiler
// and C runtime we ship with produces the same bits. All stay within about one
// unit in the last place of the true value and are finite for finite input.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace corvane::engine_math {

// Correctly rounded on every IEEE platform: safe to take from the library.
inline double Sqrt(double x) { return std::sqrt(x); }
inline double Floor(double x) { return std::floor(x); }
inline double Fabs(double x) { return std::fabs(x); }

// A constant as a T: the value itself, or for the vectors of
// engine_math_lanes.h the value in every lane.
template <class T>
constexpr T Constant(double v) {
  return T{} + v;
}

namespace detail {

// A value carried as an unevaluated sum hi + lo, |lo| <= half an ulp of hi.
// T is double, or a vector of doubles computed lane by lane (engine_math_lanes.h):
// every lane goes through the same operations as the scalar form.
template <class T>
struct WideOf {
  T hi;
  T lo;
};
using Wide = WideOf<double>;

// Exact sum of two doubles, any magnitudes.
template <class T>
inline WideOf<T> TwoSum(T a, T b) {
  T s = a + b;
  T bb = s - a;
  T e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// Exact sum when |a| >= |b| (or a is zero).
template <class T>
inline WideOf<T> FastTwoSum(T a, T b) {
  T s = a + b;
  return {s, b - (s - a)};
}

// Exact product of two doubles by splitting each into 26-bit halves
// (no fused multiply-add: it is not available on every target).
template <class T>
inline WideOf<T> TwoProduct(T a, T b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  T ca = kSplit * a;
  T aHi = ca - (ca - a);
  T aLo = a - aHi;
  T cb = kSplit * b;
  T bHi = cb - (cb - b);
  T bLo = b - bHi;
  T p = a * b;
  T e = ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo;
  return {p, e};
}

// 2^n for n in the normal exponent range [-1022, 1023].
inline double PowerOfTwo(int n) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// x reduced by a whole number of quarter turns: x = quadrant * pi/2 + r.
struct QuarterTurns {
  Wide r;        // |r| <= about pi/4
  int quadrant;  // 0..3
};

// Arguments below this are reduced with a four-part pi/2 whose first three
// parts have 33 significant bits, so k * part is exact for k < 2^20.
constexpr double kShortReductionLimit = 1048576.0;

// Exact reduction of any finite x (slow; rare), NaN for inf and NaN.
QuarterTurns ReduceLongArgument(double x);

// x * 2/pi rounded to an integer k, kept shifted by 1.5 * 2^52: the low bits
// of the shifted value's significand are k modulo 2^51 (two's complement).
constexpr double kRoundShift = 0x1.8p52;
template <class T>
inline T ShiftedQuarterTurnCount(T x) {
  constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
  return x * kTwoOverPi + kRoundShift;
}

// r = x - k * pi/2 for |x| < kShortReductionLimit, k from ShiftedQuarterTurnCount.
template <class T>
inline WideOf<T> ReduceShortArgument(T x, T shiftedCount) {
  constexpr double kPiOver2Part1 = 0x1.921fb54400000p+0;
  constexpr double kPiOver2Part2 = 0x1.0b4611a600000p-34;
  constexpr double kPiOver2Part3 = 0x1.3198a2e000000p-69;
  constexpr double kPiOver2Part4 = 0x1.b839a252049c1p-104;
  T k = shiftedCount - kRoundShift;
  T t = x - k * kPiOver2Part1;  // exact
  WideOf<T> a = TwoSum(t, -(k * kPiOver2Part2));
  WideOf<T> b = TwoSum(a.hi, -(k * kPiOver2Part3));
  T lo = (a.lo + b.lo) - k * kPiOver2Part4;
  return TwoSum(b.hi, lo);
}

inline QuarterTurns ReduceQuarterTurns(double x) {
  if (!(Fabs(x) < kShortReductionLimit)) return ReduceLongArgument(x);
  const double shifted = ShiftedQuarterTurnCount(x);
  const int quadrant = static_cast<int>(std::bit_cast<std::uint64_t>(shifted) & 3);
  return {ReduceShortArgument(x, shifted), quadrant};
}

// sin(r.hi + r.lo) for |r| <= about pi/4 (Taylor series to r^17).
template <class T>
inline T SinKernel(WideOf<T> r) {
  T z = r.hi * r.hi;
  T p = -7.647163731819816e-13 + z * 2.8114572543455206e-15;
  p = 1.6059043836821613e-10 + z * p;
  p = -2.505210838544172e-08 + z * p;
  p = 2.7557319223985893e-06 + z * p;
  p = -0.0001984126984126984 + z * p;
  p = 0.008333333333333333 + z * p;
  p = -0.16666666666666666 + z * p;
  // sin(hi + lo) = sin(hi) + cos(hi) * lo, with cos(hi) ~ 1 - z/2.
  return r.hi + ((r.hi * z) * p + r.lo * (1.0 - 0.5 * z));
}

// cos(r.hi + r.lo) for |r| <= about pi/4 (Taylor series to r^18).
template <class T>
inline T CosKernel(WideOf<T> r) {
  T z = r.hi * r.hi;
  T q = 4.779477332387385e-14 + z * -1.5619206968586225e-16;
  q = -1.1470745597729725e-11 + z * q;
  q = 2.08767569878681e-09 + z * q;
  q = -2.755731922398589e-07 + z * q;
  q = 2.48015873015873e-05 + z * q;
  q = -0.001388888888888889 + z * q;
  q = 0.041666666666666664 + z * q;
  T halfZ = 0.5 * z;
  T w = 1.0 - halfZ;
  // (1 - w) - halfZ recovers the rounding error of w exactly.
  T tail = ((1.0 - w) - halfZ) + ((z * z) * q - r.hi * r.lo);
  return w + tail;
}

// exp(hi + lo) for finite or NaN hi and |lo| much smaller than 1.
inline double ExpWide(double hi, double lo) {
  constexpr double kInvLn2 = 0x1.71547652b82fep+0;
  constexpr double kLn2Hi = 0x1.62e42fefa3800p-1;  // 42 bits: k * kLn2Hi exact
  constexpr double kLn2Lo = 0x1.ef35793c76730p-45;
  if (hi != hi) return hi + hi;
  // Beyond these the result is 0 or infinity anyway; clamping keeps k small.
  double x = hi > 710.0 ? 710.0 : (hi < -746.0 ? -746.0 : hi);
  double k = (x * kInvLn2 + kRoundShift) - kRoundShift;
  double rHi = x - k * kLn2Hi;  // exact
  double r = rHi - k * kLn2Lo;
  double c = ((rHi - r) - k * kLn2Lo) + lo;  // what r lost, plus the caller's tail
  double p = 1.1470745597729725e-11;
  p = 1.6059043836821613e-10 + r * p;
  p = 2.08767569878681e-09 + r * p;
  p = 2.505210838544172e-08 + r * p;
  p = 2.755731922398589e-07 + r * p;
  p = 2.7557319223985893e-06 + r * p;
  p = 2.48015873015873e-05 + r * p;
  p = 0.0001984126984126984 + r * p;
  p = 0.001388888888888889 + r * p;
  p = 0.008333333333333333 + r * p;
  p = 0.041666666666666664 + r * p;
  p = 0.16666666666666666 + r * p;
  p = 0.5 + r * p;
  // exp(r + c) = (1 + q) * (1 + c) with q = exp(r) - 1, to below an ulp.
  // 1 + r is kept exact so that only the last addition rounds noticeably.
  double q = r + (r * r) * p;
  Wide onePlusR = FastTwoSum(1.0, r);
  double y = onePlusR.hi + (onePlusR.lo + ((r * r) * p + (c + c * q)));
  // Scale in two power-of-two steps so both factors stay normal and only the
  // last multiplication rounds (a subnormal result is rounded once).
  int n = static_cast<int>(k);
  int half = n / 2;
  return (y * PowerOfTwo(half)) * PowerOfTwo(n - half);
}

}  // namespace detail

inline double Sin(double x) {
  detail::QuarterTurns q = detail::ReduceQuarterTurns(x);
  double s = detail::SinKernel(q.r);
  double c = detail::CosKernel(q.r);
  double v = (q.quadrant & 1) ? c : s;
  double result = (q.quadrant & 2) ? -v : v;
  // Keeps the sign of zero: sin(-0) is -0.
  return x == 0.0 ? x : result;
}

inline double Cos(double x) {
  detail::QuarterTurns q = detail::ReduceQuarterTurns(x);
  double s = detail::SinKernel(q.r);
  double c = detail::CosKernel(q.r);
  double v = (q.quadrant & 1) ? s : c;
  return ((q.quadrant + 1) & 2) ? -v : v;
}

double Atan2(double y, double x);

inline double Exp(double x) { return detail::ExpWide(x, 0.0); }

double Pow(double x, double y);

}  // namespace corvane::engine_math
