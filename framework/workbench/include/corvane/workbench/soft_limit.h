// The soft limiters of the ripple and emblem engines: odd, smooth and bounded
// by +-1. Written term by term as the engines' reference results require.
#pragma once

namespace corvane {

inline double Squash(double t) {
  return t >= 0 ? 1.0 - 1.0 / (t * (t + 1.0) + 1.0) : 1.0 / (t * t + (1.0 - t)) - 1.0;
}

inline double SquashWide(double t) {
  const double wide = 1.3 * t;
  return t >= 0 ? 1.0 - 1.0 / (t + wide * wide + 1.0) : 1.0 / (wide * wide + (1.0 - t)) - 1.0;
}

}  // namespace corvane
