// Two points at once for the profiles of shape_profiles.h. Each lane does the
// same operations in the same order as the one-point form (SSE2 gives every
// lane the IEEE result of the scalar instruction; truncation through the same
// conversion, with the same INT32_MIN for NaN and out-of-range values), so
// both give the same bits. Only where SSE2 is there (every shipped build).
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include "shape_profiles.h"

#define CORVANE_CRESTMARK_PROFILE_LANES 1

namespace corvane::crestmark::profile {

// +, -, * and / per lane; a double operand stands for both lanes. The type
// of __m128d without its aliasing attribute, so that it can be a template argument.
typedef double Lanes __attribute__((vector_size(16)));

inline Lanes Both(double v) { return _mm_set1_pd(v); }

// Conditions are masks, all bits set in a lane where they hold (as the
// comparison instructions give them): mask ? a : b per lane.
inline Lanes Select(Lanes mask, Lanes a, Lanes b) { return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b)); }
// mask ? 0 : a per lane (+0, as the one-point forms return).
inline Lanes ZeroWhere(Lanes mask, Lanes a) { return _mm_andnot_pd(mask, a); }

inline Lanes NonNegativeMask(Lanes x) { return _mm_cmpge_pd(x, _mm_setzero_pd()); }  // false for NaN

// x >= 0 ? a : b per lane (NaN takes b).
inline Lanes IfNonNegative(Lanes x, Lanes a, Lanes b) { return Select(NonNegativeMask(x), a, b); }

// Trunc per lane, in the low two 32-bit integers.
inline __m128i TruncLanes(Lanes x) { return _mm_cvttpd_epi32(x); }
inline Lanes AsDouble(__m128i t) { return _mm_cvtepi32_pd(t); }

// static_cast<double>(Trunc(x)) per lane.
inline Lanes TruncAsDouble(Lanes x) { return AsDouble(TruncLanes(x)); }

// Where (t & bits) == 0, for the integers of TruncLanes.
inline Lanes BitsClearMask(__m128i t, int bits) {
  const __m128i each = _mm_shuffle_epi32(t, _MM_SHUFFLE(1, 1, 0, 0));  // lane i's integer in both halves of lane i
  return _mm_castsi128_pd(_mm_cmpeq_epi32(_mm_and_si128(each, _mm_set1_epi32(bits)), _mm_setzero_si128()));
}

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

// Split's fraction, and where its whole part is odd.
struct CellLanes {
  Lanes odd;
  Lanes f;
};

inline CellLanes Split(Lanes x) {
  const __m128i t = TruncLanes(x);
  const Lanes d = x - AsDouble(t);
  const Lanes nonNegative = NonNegativeMask(x);
  // Below zero the whole part is t - 1: odd where t is even.
  return {_mm_xor_pd(BitsClearMask(t, 1), nonNegative), Select(nonNegative, d, d + 1)};
}

inline Lanes Tooth(Lanes x) {
  const CellLanes c = Split(x);
  return ZeroWhere(c.odd, Fold(2 * c.f));
}

inline Lanes Ar13(Lanes x) { return 1 - Sm(Tooth(x)); }

inline Lanes Plat(Lanes x) {
  const CellLanes c = Split(x);
  const Lanes a = 4 * c.f;
  return ZeroWhere(c.odd, 1 - Sm(Min(Min(a, Both(1.0)), 4 - a)));
}

inline Lanes Check(Lanes x, bool on) {
  if (!on) return Bump(x);
  const Lanes a = IfNonNegative(x, x, 1 - x);
  return Select(BitsClearMask(TruncLanes(a), 1), Both(1.0), Bump(x));
}

inline Lanes SqPlus(Lanes v) {
  const Lanes m = Max(_mm_setzero_pd(), v);
  return m * m;
}

inline Lanes Half(Lanes t) {
  const Lanes h = 2 * t - 1;
  return IfNonNegative(h, h, _mm_setzero_pd());
}

inline Lanes Dsm(Lanes t) {
  const Lanes p = 1 - Sm(t);
  const Lanes q = 1 - Sm(p);
  return Sm(q);
}

// Where M4(x) == 0 and where M2(x) == 0.
inline Lanes M4ZeroMask(Lanes x) { return BitsClearMask(TruncLanes(x + 100000), 3); }
inline Lanes M2ZeroMask(Lanes x) { return BitsClearMask(TruncLanes(x + 100000.5), 1); }

// Where Band(x, on) holds.
inline Lanes BandMask(Lanes x, bool on) {
  if (!on) return _mm_setzero_pd();
  const __m128i i = TruncLanes(2 * x);
  // i % 4 as C computes it (the sign of i): i - 4 * (i / 4), the quotient rounded toward zero.
  const __m128i quotient = _mm_srai_epi32(_mm_add_epi32(i, _mm_and_si128(_mm_srai_epi32(i, 31), _mm_set1_epi32(3))), 2);
  const __m128i remainder = _mm_sub_epi32(i, _mm_slli_epi32(quotient, 2));
  // Plus 3 where x is not >= 0; the comparison's lane masks moved to the low two integers.
  const __m128i nonNegative = _mm_shuffle_epi32(_mm_castpd_si128(NonNegativeMask(x)), _MM_SHUFFLE(3, 3, 2, 0));
  const __m128i d = _mm_add_epi32(remainder, _mm_andnot_si128(nonNegative, _mm_set1_epi32(3)));
  const __m128i band = _mm_or_si128(_mm_cmpeq_epi32(d, _mm_set1_epi32(1)), _mm_cmpeq_epi32(d, _mm_set1_epi32(2)));
  return _mm_castsi128_pd(_mm_shuffle_epi32(band, _MM_SHUFFLE(1, 1, 0, 0)));
}

}  // namespace corvane::crestmark::profile

#endif
