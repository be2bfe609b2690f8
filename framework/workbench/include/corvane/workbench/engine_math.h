// Transcendental functions for the effect engines. Engines call these and
// never <cmath> directly, so that a render gives the same bytes on every
// platform whatever its maths library does.
#pragma once

#include <cmath>

namespace corvane::engine_math {

// Correctly rounded on every IEEE platform: safe to take from the library.
inline double Sqrt(double x) { return std::sqrt(x); }
inline double Floor(double x) { return std::floor(x); }
inline double Fabs(double x) { return std::fabs(x); }

// Temporary forwarding; replaced by our own implementations.
inline double Sin(double x) { return std::sin(x); }
inline double Cos(double x) { return std::cos(x); }
inline double Atan2(double y, double x) { return std::atan2(y, x); }
inline double Exp(double x) { return std::exp(x); }
inline double Pow(double x, double y) { return std::pow(x, y); }

}  // namespace corvane::engine_math
