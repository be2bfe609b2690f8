// The small periodic profiles that every shape is assembled from. Each is
// written term by term in the order the reference results were produced.
#pragma once

#include <algorithm>
#include <cstdint>

#include "int_ops.h"

namespace corvane::crestmark::profile {

constexpr double C1 = 0.866025403784438;
constexpr double C2 = 0.866025;  // a shorter constant than C1; both are used
constexpr double K = 0.28867513459481264;

struct Cell {
  std::int32_t k;  // whole part
  double f;        // fraction 0 .. 1
};

inline Cell Split(double x) {
  if (x >= 0) {
    const std::int32_t k = Trunc(x);
    return {k, x - k};
  }
  const std::int32_t t = Trunc(x);
  return {WrapSub(t, 1), x - t + 1};
}

// Variant of Split that the ridge profile uses for negative x.
inline Cell SplitShifted(double x) {
  if (x >= 0) {
    const std::int32_t k = Trunc(x);
    return {k, x - k};
  }
  const std::int32_t k = Trunc(x - 1);
  return {k, (x - 1) - k + 1};
}

inline bool IsOdd(std::int32_t k) { return k % 2 != 0; }

// t for t <= 1, else 2 - t (t in 0 .. 2). Written as a minimum so that no
// branch depends on the data; the result is the same to the bit, as 2 - t is
// exact for t in 1 .. 2 and not below 1 otherwise.
inline double Fold(double t) { return std::min(t, 2 - t); }

// Periodic triangle wave: 0 at whole numbers, 1 halfway between. For negative
// x the argument is 1 - x (not -x: the two differ in the last bits).
inline double Tri(double x) {
  const double a = x >= 0 ? x : 1 - x;
  return Fold(2 * (a - Trunc(a)));
}

inline double Sm(double t) {
  const double p = 1 - t * t;
  return p * p;
}

inline double Bump(double x) { return Sm(Tri(x)); }

struct RidgeValue {
  double r;
  std::int32_t k;
};

inline RidgeValue Ridge(double x) {
  const Cell c = SplitShifted(x);
  return {1 - Sm(Fold(2 * c.f)), c.k};
}

inline double Tooth(double x) {
  const Cell c = Split(x);
  if (IsOdd(c.k)) return 0;
  return Fold(2 * c.f);
}

inline double Ar13(double x) { return 1 - Sm(Tooth(x)); }

inline double Plat(double x) {
  const Cell c = Split(x);
  if (IsOdd(c.k)) return 0;
  // a = 4f, then 1 from 1 to 3 and 4 - a above: the minimum of the three
  // (4 - a is exact from 3 on and above 1 before).
  const double a = 4 * c.f;
  return 1 - Sm(std::min(std::min(a, 1.0), 4 - a));
}

inline double Check(double x, bool on) {
  const double a = x >= 0 ? x : 1 - x;
  if (on && !IsOdd(Trunc(a))) return 1;
  return Bump(x);
}

// v² for v >= 0, else 0 (also for NaN), without a branch on the data.
inline double SqPlus(double v) {
  const double m = std::max(0.0, v);
  return m * m;
}

inline double Half(double t) {
  const double h = 2 * t - 1;
  return h >= 0 ? h : 0;
}

inline double Dsm(double t) {
  const double p = 1 - Sm(t);
  const double q = 1 - Sm(p);
  return Sm(q);
}

inline std::int32_t M4(double x) { return Trunc(x + 100000) % 4; }
inline std::int32_t M2(double x) { return Trunc(x + 100000.5) % 2; }

// Whether the window panes shape blanks a bar at x.
inline bool Band(double x, bool on) {
  if (!on) return false;
  const std::int32_t i = Trunc(2 * x);
  const std::int32_t d = x >= 0 ? i % 4 : (i % 4) + 3;
  return d == 1 || d == 2;
}

}  // namespace corvane::crestmark::profile
