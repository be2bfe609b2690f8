// Two points at once for the profiles of shape_profiles.h. Each lane does the
// same operations in the same order as the one-point form (SSE2 gives every
// lane the IEEE result of the scalar instruction; truncation through the same
// conversion, with the same INT32_MIN for NaN and out-of-range values), so
// both give the same bits. Only where SSE2 is there (every shipped build).
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#define CORVANE_CRESTMARK_PROFILE_LANES 1

namespace corvane::crestmark::profile {

// +, -, * and / per lane; a double operand stands for both lanes. The type
// of __m128d without its aliasing attribute, so that it can be a template argument.
typedef double Lanes __attribute__((vector_size(16)));

inline Lanes Both(double v) { return _mm_set1_pd(v); }

// x >= 0 ? a : b per lane (NaN takes b).
inline Lanes IfNonNegative(Lanes x, Lanes a, Lanes b) {
  const Lanes mask = _mm_cmpge_pd(x, _mm_setzero_pd());
  return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
}

// static_cast<double>(Trunc(x)) per lane.
inline Lanes TruncAsDouble(Lanes x) { return _mm_cvtepi32_pd(_mm_cvttpd_epi32(x)); }

// std::min(a, b) and std::max(a, b) per lane, NaN and signed zeros included:
// (b < a) ? b : a and (a < b) ? b : a.
inline Lanes Min(Lanes a, Lanes b) { return _mm_min_pd(b, a); }
inline Lanes Max(Lanes a, Lanes b) { return _mm_max_pd(b, a); }

inline Lanes Fold(Lanes t) { return Min(t, 2 - t); }

inline Lanes Tri(Lanes x) {
  const Lanes a = IfNonNegative(x, x, 1 - x);
  return Fold(2 * (a - TruncAsDouble(a)));
}

inline Lanes Sm(Lanes t) {
  const Lanes p = 1 - t * t;
  return p * p;
}

inline Lanes Bump(Lanes x) { return Sm(Tri(x)); }

inline Lanes SqPlus(Lanes v) {
  const Lanes m = Max(_mm_setzero_pd(), v);
  return m * m;
}

}  // namespace corvane::crestmark::profile

#endif
