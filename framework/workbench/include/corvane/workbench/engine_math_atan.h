// The arc tangent's pieces shared by the one-value and the two-lane forms.
#pragma once

#include "corvane/workbench/engine_math.h"

namespace corvane::engine_math::detail {

inline constexpr Wide kPiOver2 = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
inline constexpr Wide kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};

// atan(j/8) for j = 0..8 as hi + lo.
inline constexpr Wide kAtanOfEighths[9] = {
    {0.0, 0.0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// atan(t + tLo) for 0 <= t <= 1 with c = j/8 the nearest multiple of 1/8:
// atan(t) = atan(c) + atan(u), u = (t - c) / (1 + t c), |u| <= 1/16, where
// the Taylor series to u^15 is exact to the last bit. In two steps, the
// quotient u (carried wide) and the sum, so that rows of points can take
// each step for all points before the next.
template <class T>
inline WideOf<T> EighthQuotient(T t, T tLo, T c) {
  T num = t - c;  // exact: t and c are within a factor of two, or c is 0
  WideOf<T> den = TwoSum(Constant<T>(1.0), t * c);
  T denLo = den.lo + TwoProduct(t, c).lo;
  T u = num / den.hi;
  WideOf<T> ud = TwoProduct(u, den.hi);
  T uLo = (((num - ud.hi) - ud.lo) + tLo - u * denLo) / den.hi;
  return {u, uLo};
}

template <class T>
inline WideOf<T> AtanNearEighth(WideOf<T> quotient, WideOf<T> atanC) {
  const T u = quotient.hi;
  T z = u * u;
  T p = 0.07692307692307693 + z * -0.06666666666666667;
  p = -0.09090909090909091 + z * p;
  p = 0.1111111111111111 + z * p;
  p = -0.14285714285714285 + z * p;
  p = 0.2 + z * p;
  p = -0.3333333333333333 + z * p;
  T series = (u * z) * p;  // -u^3/3 + u^5/5 - ...
  // atan(u + uLo) = atan(u) + uLo / (1 + u^2), uLo is far below an ulp of u.
  WideOf<T> s = TwoSum(atanC.hi, u);
  T lo = s.lo + (atanC.lo + (quotient.lo * (1.0 - z) + series));
  return FastTwoSum(s.hi, lo);
}

inline int NearestEighth(double t) { return static_cast<int>(t * 8.0 + 0.5); }

// whole - a, carried wide (pi/2 - atan(t) = atan(1/t), pi - angle for the left half-plane).
template <class T>
inline WideOf<T> WideComplement(Wide whole, WideOf<T> a) {
  WideOf<T> d = TwoSum(Constant<T>(whole.hi), -a.hi);
  return FastTwoSum(d.hi, d.lo + (whole.lo - a.lo));
}

}  // namespace corvane::engine_math::detail
