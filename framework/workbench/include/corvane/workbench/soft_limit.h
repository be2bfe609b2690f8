// The soft limiters of the ripple and emblem engines: odd, smooth and bounded
// by +-1. Written term by term as the engines' reference results require.
#pragma once

namespace corvane {

// t >= 0 ? 1 - 1 / (t (t + 1) + 1) : 1 / (t² + (1 - t)) - 1
// T is double, or a vector of doubles (engine_math_lanes.h), where each choice
// becomes a select in every lane; the denominator is chosen before the one
// division, which gives the same bits as dividing on each side.
template <class T>
inline T Squash(T t) {
  const auto positive = t >= 0;
  const T q = 1.0 / (positive ? t * (t + 1.0) + 1.0 : t * t + (1.0 - t));
  return positive ? 1.0 - q : q - 1.0;
}

// t >= 0 ? 1 - 1 / (t + (1.3 t)² + 1) : 1 / ((1.3 t)² + (1 - t)) - 1
template <class T>
inline T SquashWide(T t) {
  const T wide = 1.3 * t;
  const auto positive = t >= 0;
  const T q = 1.0 / (positive ? t + wide * wide + 1.0 : wide * wide + (1.0 - t));
  return positive ? 1.0 - q : q - 1.0;
}

}  // namespace corvane
