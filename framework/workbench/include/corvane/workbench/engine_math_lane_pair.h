// Four points at a time as two lane vectors side by side. Every operation is
// done for both halves one after the other, so the processor works on two
// independent dependency chains at once (the sine and cosine kernels are long
// chains of multiplications and additions, each waiting on the last). Each
// half goes through exactly the operations of DoubleLanes, and so of the
// one-value functions: the same bits.
#pragma once

#include "corvane/workbench/engine_math_lanes.h"

namespace corvane::engine_math {

struct LanePair {
  DoubleLanes a{}, b{};

  friend LanePair operator+(LanePair x, LanePair y) { return {x.a + y.a, x.b + y.b}; }
  friend LanePair operator-(LanePair x, LanePair y) { return {x.a - y.a, x.b - y.b}; }
  friend LanePair operator*(LanePair x, LanePair y) { return {x.a * y.a, x.b * y.b}; }
  friend LanePair operator/(LanePair x, LanePair y) { return {x.a / y.a, x.b / y.b}; }
  friend LanePair operator+(LanePair x, double y) { return {x.a + y, x.b + y}; }
  friend LanePair operator-(LanePair x, double y) { return {x.a - y, x.b - y}; }
  friend LanePair operator*(LanePair x, double y) { return {x.a * y, x.b * y}; }
  friend LanePair operator/(LanePair x, double y) { return {x.a / y, x.b / y}; }
  friend LanePair operator+(double x, LanePair y) { return {x + y.a, x + y.b}; }
  friend LanePair operator-(double x, LanePair y) { return {x - y.a, x - y.b}; }
  friend LanePair operator*(double x, LanePair y) { return {x * y.a, x * y.b}; }
  friend LanePair operator/(double x, LanePair y) { return {x / y.a, x / y.b}; }
  friend LanePair operator-(LanePair x) { return {-x.a, -x.b}; }
};

constexpr int kLanePairCount = 2 * kLaneCount;

inline LanePair LoadLanePair(const double* values) { return {LoadLanes(values), LoadLanes(values + kLaneCount)}; }
inline double LaneOf(const LanePair& p, int i) { return i < kLaneCount ? p.a[i] : p.b[i - kLaneCount]; }

inline LanePair Sqrt(LanePair x) { return {Sqrt(x.a), Sqrt(x.b)}; }
inline LanePair Fabs(LanePair x) { return {Fabs(x.a), Fabs(x.b)}; }

namespace detail {

// Two wide lane values side by side, and back.
inline WideOf<LanePair> PairOf(const WideOf<DoubleLanes>& first, const WideOf<DoubleLanes>& second) {
  return {{first.hi, second.hi}, {first.lo, second.lo}};
}
inline WideOf<DoubleLanes> FirstHalf(const WideOf<LanePair>& w) { return {w.hi.a, w.lo.a}; }
inline WideOf<DoubleLanes> SecondHalf(const WideOf<LanePair>& w) { return {w.hi.b, w.lo.b}; }

inline bool ShortArguments(LanePair x) {
  return AllLanes(Fabs(x.a) < kShortReductionLimit) && AllLanes(Fabs(x.b) < kShortReductionLimit);
}

// The reduction and both kernels on the two halves interleaved; `finish`
// makes a half's result from its argument, shifted count and kernels.
template <class Finish>
inline LanePair FromKernels(LanePair x, Finish finish) {
  const LanePair shifted = ShiftedQuarterTurnCount(x);
  const WideOf<LanePair> r = ReduceShortArgument(x, shifted);
  const LanePair sinR = SinKernel(r);
  const LanePair cosR = CosKernel(r);
  return {finish(x.a, shifted.a, sinR.a, cosR.a), finish(x.b, shifted.b, sinR.b, cosR.b)};
}

}  // namespace detail

inline LanePair Sin(LanePair x) {
  if (!detail::ShortArguments(x)) return {Sin(x.a), Sin(x.b)};
  return detail::FromKernels(x, [](DoubleLanes half, DoubleLanes shifted, DoubleLanes sinR, DoubleLanes cosR) {
    return detail::SinFromKernels(half, shifted, sinR, cosR);
  });
}

inline LanePair Cos(LanePair x) {
  if (!detail::ShortArguments(x)) return {Cos(x.a), Cos(x.b)};
  return detail::FromKernels(x, [](DoubleLanes, DoubleLanes shifted, DoubleLanes sinR, DoubleLanes cosR) {
    return detail::CosFromKernels(shifted, sinR, cosR);
  });
}

}  // namespace corvane::engine_math
