// Cells assembled from the profiles, for one point (double) or two at once
// (Lanes): the same operations in the same order for both.
#pragma once

#include "profile_lanes.h"
#include "shape_profiles.h"

namespace corvane::crestmark::profile {

template <class T>
T Cross(T x, T y, double c) {
  const T g = Tri(y);
  const T m = Tri(x + 0.5);
  const T r = Tri(1.5 * y);
  const T w = Tri(1.5 * x);
  const T a = Tooth(x + c);
  return ((1 - Sm(a)) * (2 - (Sm(g) + (Sm(m) + (Sm(r) + Sm(w))))) - 0.25) * 2;
}

template <class T>
T Hex(T x, T y, bool on) {
  const T p = x * C2;
  const T l = Tri(y);
  T h;
  if (on) {
    const T o = Tooth(p + 0.5);
    h = Sm(l) * ((1 - Sm(o)) * 0.7 + 0.8) * 1.8 - 1.6;
  } else {
    const T m = Tri(p);
    h = Sm(l) * (Sm(m) * 0.7 + 0.8) * 1.8 - 1.7;
  }
  return SqPlus(h);
}

template <class T>
T Hex2(T x, T y, bool on) {
  const T p = x * C2 + 0.5;
  const T o = Tri(y);
  const T t = Tooth(2 * y);
  const T c = 1 - Sm(t);
  const T m = on ? Tri(p) : Tooth(p);
  const T r = Sm(o) * ((1 - (1 - Sm(m)) * (1 - c * 0.4)) * 0.7 + 0.8) * 1.8 - 2;
  return SqPlus(r);
}

}  // namespace corvane::crestmark::profile
