// The less frequent parts of the engines' maths: reduction of huge sine and
// cosine arguments, the arc tangent and the power function.
#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_atan.h"
#include "corvane/workbench/engine_math_lane_pair.h"
#include "corvane/workbench/engine_math_lanes.h"
#include "corvane/workbench/engine_math_quad_lanes.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace corvane::engine_math {
namespace detail {
namespace {

// Bits of 2/pi after the binary point, 32 to a word, most significant first;
// enough for the exponent of the largest finite double plus a 192-bit window.
constexpr std::uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D};


// The 32 bits of 2/pi whose weights are 2^-(pos+1) .. 2^-(pos+32); pos may be
// negative, where the (integer) bits of 2/pi are zero.
std::uint32_t TwoOverPiWord(int pos) {
  if (pos < 0) return -pos >= 32 ? 0 : kTwoOverPiBits[0] >> -pos;
  int word = pos / 32;
  int shift = pos % 32;
  if (shift == 0) return kTwoOverPiBits[word];
  return (kTwoOverPiBits[word] << shift) | (kTwoOverPiBits[word + 1] >> (32 - shift));
}

}  // namespace

// |x| = m * 2^e with an integer m of 53 bits. x * 2/pi modulo 4 only needs the
// bits of 2/pi from weight 2^-(e-2) on: earlier ones add multiples of 4. A
// 192-bit window of them times m, in integer arithmetic, gives the quadrant
// and a fraction exact to about 2^-126, far finer than any double near a
// multiple of pi/2 needs.
QuarterTurns ReduceLongArgument(double x) {
  if (!(Fabs(x) <= std::numeric_limits<double>::max())) {
    double nan = x - x;  // inf - inf and NaN - NaN are both NaN
    return {{nan, nan}, 0};
  }
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
  std::uint64_t m = (bits & 0x000fffffffffffffULL) | 0x0010000000000000ULL;
  int pos = e - 2;

  std::uint32_t window[6];  // least significant word first
  for (int i = 0; i < 6; ++i) window[5 - i] = TwoOverPiWord(pos + 32 * i);
  std::uint32_t mWords[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};

  // product = m * window; only its low 192 bits (6 words) matter.
  std::uint32_t product[8] = {};
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < 6; ++j) {
      std::uint64_t t = static_cast<std::uint64_t>(mWords[i]) * window[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[i + 6] += static_cast<std::uint32_t>(carry);
  }
  // The low 192 bits over 2^190 are |x| * 2/pi modulo 4.
  std::uint64_t top = (static_cast<std::uint64_t>(product[5]) << 32) | product[4];
  std::uint64_t next = (static_cast<std::uint64_t>(product[3]) << 32) | product[2];
  int quadrant = static_cast<int>(top >> 62);
  std::uint64_t fracHigh = (top << 2) | (next >> 62);  // weights 2^-1 .. 2^-64
  std::uint64_t fracLow = next << 2;                   // weights 2^-65 .. 2^-128
  double sign = 1.0;
  if (fracHigh >> 63) {  // fraction >= 1/2: round up, keep the negative rest
    quadrant += 1;
    sign = -1.0;
    fracHigh = ~fracHigh;
    fracLow = ~fracLow + 1;
    if (fracLow == 0) fracHigh += 1;
  }
  // The fraction as hi + lo, hi exactly its first 53 bits.
  double fHi = static_cast<double>(fracHigh >> 11) * 0x1p-53;
  double fLo = static_cast<double>(fracHigh & 0x7ff) * 0x1p-64 +
               static_cast<double>(fracLow >> 11) * 0x1p-117;
  Wide f = FastTwoSum(fHi, fLo);
  // r = fraction * pi/2
  Wide p = TwoProduct(f.hi, kPiOver2.hi);
  double lo = p.lo + (f.hi * kPiOver2.lo + f.lo * kPiOver2.hi);
  Wide r = FastTwoSum(p.hi, lo);
  if (x < 0) {
    sign = -sign;
    quadrant = -quadrant;
  }
  return {{sign * r.hi, sign * r.lo}, quadrant & 3};
}

namespace {

// log(j/64) for j = 45..91 as hi + lo.
constexpr int kFirstLogEntry = 45;
constexpr Wide kLogOfSixtyFourths[] = {
    {-0x1.68ac83e9c6a14p-2, -0x1.a64eadd740178p-58},
    {-0x1.522ae0738a3d8p-2, 0x1.8f7e9b38a6979p-57},
    {-0x1.3c25277333184p-2, 0x1.2ad27e50a8ec6p-56},
    {-0x1.269621134db92p-2, -0x1.e0efadd9db02bp-56},
    {-0x1.1178e8227e47cp-2, 0x1.0e63a5f01c691p-57},
    {-0x1.f991c6cb3b379p-3, -0x1.f665066f980a2p-57},
    {-0x1.d1037f2655e7bp-3, -0x1.60629242471a2p-57},
    {-0x1.a93ed3c8ad9e3p-3, -0x1.bcafa9de97203p-57},
    {-0x1.823c16551a3c2p-3, 0x1.1232ce70be781p-57},
    {-0x1.5bf406b543db2p-3, 0x1.1f5b44c0df7e7p-61},
    {-0x1.365fcb0159016p-3, -0x1.7d411a5b944adp-58},
    {-0x1.1178e8227e47cp-3, 0x1.0e63a5f01c691p-58},
    {-0x1.da727638446a2p-4, -0x1.401fa71733019p-58},
    {-0x1.9335e5d594989p-4, 0x1.478a85704ccb7p-58},
    {-0x1.4d3115d207eacp-4, -0x1.769f42c7842ccp-58},
    {-0x1.08598b59e3a07p-4, 0x1.dd7009902bf32p-58},
    {-0x1.894aa149fb343p-5, -0x1.a8be97660a23dp-60},
    {-0x1.0415d89e74444p-5, -0x1.c05cf1d753622p-59},
    {-0x1.0205658935847p-6, -0x1.27c8e8416e71fp-60},
    {0x0.0p+0, 0x0.0p+0},
    {0x1.fc0a8b0fc03e4p-7, -0x1.83092c59642a1p-62},
    {0x1.f829b0e783300p-6, 0x1.33e3f04f1ef23p-60},
    {0x1.77458f632dcfcp-5, 0x1.18d3ca87b9296p-59},
    {0x1.f0a30c01162a6p-5, 0x1.85f325c5bbacdp-59},
    {0x1.341d7961bd1d1p-4, -0x1.b599f227becbbp-58},
    {0x1.6f0d28ae56b4cp-4, -0x1.906d99184b992p-58},
    {0x1.a926d3a4ad563p-4, 0x1.942f48aa70ea9p-58},
    {0x1.e27076e2af2e6p-4, -0x1.61578001e0162p-60},
    {0x1.0d77e7cd08e59p-3, 0x1.9a5dc5e9030acp-57},
    {0x1.29552f81ff523p-3, 0x1.301771c407dbfp-57},
    {0x1.44d2b6ccb7d1ep-3, 0x1.9f4f6543e1f88p-57},
    {0x1.5ff3070a793d4p-3, -0x1.bc60efafc6f6ep-58},
    {0x1.7ab890210d909p-3, 0x1.be36b2d6a0608p-59},
    {0x1.9525a9cf456b4p-3, 0x1.d904c1d4e2e26p-57},
    {0x1.af3c94e80bff3p-3, -0x1.398cff3641985p-58},
    {0x1.c8ff7c79a9a22p-3, -0x1.4f689f8434012p-57},
    {0x1.e27076e2af2e6p-3, -0x1.61578001e0162p-59},
    {0x1.fb9186d5e3e2bp-3, -0x1.caaae64f21acbp-57},
    {0x1.0a324e27390e3p-2, 0x1.7dcfde8061c03p-56},
    {0x1.1675cababa60ep-2, 0x1.ce63eab883717p-61},
    {0x1.22941fbcf7966p-2, -0x1.76f5eb09628afp-56},
    {0x1.2e8e2bae11d31p-2, -0x1.8f4cdb95ebdf9p-56},
    {0x1.3a64c556945eap-2, -0x1.c68651945f97cp-57},
    {0x1.4618bc21c5ec2p-2, 0x1.f42decdeccf1dp-56},
    {0x1.51aad872df82dp-2, 0x1.3927ac19f55e3p-59},
    {0x1.5d1bdbf5809cap-2, 0x1.4236383dc7fe1p-56},
    {0x1.686c81e9b14afp-2, -0x1.ddea0f7f58e3dp-57},
};

// Natural logarithm of a positive finite x as hi + lo, relative error far
// below 2^-60 so that Pow stays within an ulp even for huge results.
Wide LogWide(double x) {
  constexpr double kLn2Hi = 0x1.62e42fefa3800p-1;  // 42 bits: e * kLn2Hi exact
  constexpr double kLn2Lo = 0x1.ef35793c76730p-45;
  constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
  int e = 0;
  if (x < 0x1p-1022) {  // subnormal: make it normal first
    x *= 0x1p54;
    e = -54;
  }
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  e += static_cast<int>(bits >> 52) - 1023;
  double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
  if (m > kSqrt2) {  // m in [sqrt(2)/2, sqrt(2)]: no cancellation against e * ln 2
    m *= 0.5;
    e += 1;
  }
  // log(m) = log(c) + 2 atanh(s), s = (m - c) / (m + c), c = j/64 the nearest
  // sixty-fourth; |s| < 1/180, so four series terms suffice. s is carried to
  // twice double precision.
  int j = static_cast<int>(m * 64.0 + 0.5);
  double c = j * 0.015625;
  const Wide& logC = kLogOfSixtyFourths[j - kFirstLogEntry];
  double num = m - c;  // exact: m and c are within a factor of two
  Wide den = TwoSum(m, c);
  double s = num / den.hi;
  Wide sd = TwoProduct(s, den.hi);
  double sLo = (((num - sd.hi) - sd.lo) - s * den.lo) / den.hi;
  double z = s * s;
  double p = 0.2222222222222222;
  p = 0.2857142857142857 + z * p;
  p = 0.4 + z * p;
  p = 0.6666666666666666 + z * p;
  double series = (s * z) * p;  // 2 s^3 / 3 + 2 s^5 / 5 + ...
  double ed = static_cast<double>(e);
  Wide a = TwoSum(ed * kLn2Hi, logC.hi);  // both terms exact
  Wide b = TwoSum(a.hi, 2.0 * s);
  double lo = (a.lo + b.lo) + (ed * kLn2Lo + logC.lo) + (2.0 * sLo + series);
  return FastTwoSum(b.hi, lo);
}

bool IsInteger(double y) { return Floor(y) == y; }

bool IsOddInteger(double y) {
  // Every double of magnitude 2^53 or more is even.
  return IsInteger(y) && Fabs(y) < 0x1p53 && Floor(y * 0.5) != y * 0.5;
}

}  // namespace
}  // namespace detail

double Atan2(double y, double x) {
  using detail::Wide;
  double ax = Fabs(x);
  double ay = Fabs(y);
  if (ax != ax || ay != ay) return x + y;
  bool swapped = ay > ax;
  double num = swapped ? ax : ay;
  double den = swapped ? ay : ax;
  double t;
  double tLo = 0.0;
  if (den == 0.0) {
    t = 0.0;  // both zero: the signs alone decide
  } else if (num == den) {
    t = 1.0;  // covers both infinite
  } else {
    t = num / den;
    // The division's remainder, where the exact product cannot overflow.
    if (den < 0x1p990 && num > 0x1p-960) {
      Wide td = detail::TwoProduct(t, den);
      tLo = ((num - td.hi) - td.lo) / den;
    }
  }
  const int j = detail::NearestEighth(t);
  Wide a = detail::AtanNearEighth(detail::EighthQuotient(t, tLo, j * 0.125), detail::kAtanOfEighths[j]);
  if (swapped) a = detail::WideComplement(detail::kPiOver2, a);  // atan(1/t) = pi/2 - atan(t)
  if (std::signbit(x)) a = detail::WideComplement(detail::kPi, a);  // left half-plane
  double angle = a.hi + a.lo;
  return std::signbit(y) ? -angle : angle;
}

namespace {

// Atan2Row two lanes at a time, on every processor.
void Atan2RowTwoLanes(const double* y, const double* x, int count, double* angles) {
  using detail::WideOf;
  constexpr int kGroups = 32;  // lane groups per stage
  WideOf<DoubleLanes> ratio[kGroups];
  WideOf<DoubleLanes> quotient[kGroups];
  WideOf<DoubleLanes> atanC[kGroups];
  bool common[kGroups];
  int first = 0;
  while (count - first >= kLaneCount) {
    const int groups = std::min(kGroups, (count - first) / kLaneCount);
    const double* ys = y + first;
    const double* xs = x + first;
    for (int g = 0; g < groups; ++g) {
      common[g] = detail::AtanRatio(LoadLanes(ys + g * kLaneCount), LoadLanes(xs + g * kLaneCount), ratio[g]);
    }
    // Two groups at a time where both take the short path: their chains interleave.
    for (int g = 0; g < groups;) {
      if (g + 1 < groups && common[g] && common[g + 1]) {
        const LanePair c{detail::NearestEighths(ratio[g].hi, atanC[g]), detail::NearestEighths(ratio[g + 1].hi, atanC[g + 1])};
        const WideOf<LanePair> r = detail::PairOf(ratio[g], ratio[g + 1]);
        const WideOf<LanePair> q = detail::EighthQuotient(r.hi, r.lo, c);
        quotient[g] = detail::FirstHalf(q);
        quotient[g + 1] = detail::SecondHalf(q);
        g += 2;
        continue;
      }
      if (common[g]) {
        const DoubleLanes c = detail::NearestEighths(ratio[g].hi, atanC[g]);
        quotient[g] = detail::EighthQuotient(ratio[g].hi, ratio[g].lo, c);
      }
      ++g;
    }
    for (int g = 0; g < groups;) {
      const int at = first + g * kLaneCount;
      if (g + 1 < groups && common[g] && common[g + 1]) {
        const WideOf<LanePair> a =
            detail::AtanNearEighth(detail::PairOf(quotient[g], quotient[g + 1]), detail::PairOf(atanC[g], atanC[g + 1]));
        const int next = at + kLaneCount;
        StoreLanes(detail::AngleFromRatioAtan(LoadLanes(y + at), LoadLanes(x + at), detail::FirstHalf(a)), angles + at);
        StoreLanes(detail::AngleFromRatioAtan(LoadLanes(y + next), LoadLanes(x + next), detail::SecondHalf(a)), angles + next);
        g += 2;
        continue;
      }
      if (common[g]) {
        StoreLanes(detail::AngleFromRatioAtan(LoadLanes(y + at), LoadLanes(x + at),
                                              detail::AtanNearEighth(quotient[g], atanC[g])),
                   angles + at);
      } else {
        for (int i = at; i < at + kLaneCount; ++i) angles[i] = Atan2(y[i], x[i]);
      }
      ++g;
    }
    first += groups * kLaneCount;
  }
  for (; first < count; ++first) angles[first] = Atan2(y[first], x[first]);
}

#if CORVANE_HAS_AVX2_ROWS
// Atan2Row four lanes at a time in one register; the same stages.
CORVANE_AVX2_ROW void Atan2RowAvx2(const double* y, const double* x, int count, double* angles) {
  using detail::WideOf;
  constexpr int kGroups = 16;  // quads per stage
  WideOf<QuadLanes> ratio[kGroups];
  WideOf<QuadLanes> quotient[kGroups];
  WideOf<QuadLanes> atanC[kGroups];
  bool common[kGroups];
  int first = 0;
  while (count - first >= kQuadCount) {
    const int groups = std::min(kGroups, (count - first) / kQuadCount);
    const double* ys = y + first;
    const double* xs = x + first;
    for (int g = 0; g < groups; ++g) {
      common[g] = detail::AtanRatio(LoadQuad(ys + g * kQuadCount), LoadQuad(xs + g * kQuadCount), ratio[g]);
    }
    for (int g = 0; g < groups; ++g) {
      if (!common[g]) continue;
      const QuadLanes c = detail::NearestEighths(ratio[g].hi, atanC[g]);
      quotient[g] = detail::EighthQuotient(ratio[g].hi, ratio[g].lo, c);
    }
    for (int g = 0; g < groups; ++g) {
      const int at = first + g * kQuadCount;
      if (common[g]) {
        StoreQuad(detail::AngleFromRatioAtan(LoadQuad(y + at), LoadQuad(x + at),
                                             detail::AtanNearEighth(quotient[g], atanC[g])),
                  angles + at);
      } else {
        for (int i = at; i < at + kQuadCount; ++i) angles[i] = Atan2(y[i], x[i]);
      }
    }
    first += groups * kQuadCount;
  }
  Atan2RowTwoLanes(y + first, x + first, count - first, angles + first);
}
#endif

bool ProcessorHasAvx2() {
#if CORVANE_HAS_AVX2_ROWS
  __builtin_cpu_init();  // may run before the runtime's own constructor
  return __builtin_cpu_supports("avx2");  // also asks whether the system saves the registers
#else
  return false;
#endif
}

// Asked once as the module loads, before any thread of ours can run; tests
// may switch the AVX2 forms off.
std::atomic<bool> avx2Allowed{ProcessorHasAvx2()};

}  // namespace

bool Avx2Enabled() { return avx2Allowed.load(std::memory_order_relaxed); }

void AllowAvx2(bool allowed) { avx2Allowed.store(allowed && ProcessorHasAvx2(), std::memory_order_relaxed); }

void Atan2Row(const double* y, const double* x, int count, double* angles) {
#if CORVANE_HAS_AVX2_ROWS
  if (Avx2Enabled()) return Atan2RowAvx2(y, x, count, angles);
#endif
  Atan2RowTwoLanes(y, x, count, angles);
}

double Pow(double x, double y) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (y == 0.0 || x == 1.0) return 1.0;
  if (x != x || y != y) return x + y;
  bool negateResult = false;
  if (std::signbit(x)) {
    if (x == -1.0 && Fabs(y) == kInf) return 1.0;
    if (!detail::IsInteger(y) && x != 0.0 && Fabs(x) != kInf) {
      return std::numeric_limits<double>::quiet_NaN();  // negative base, fractional power
    }
    negateResult = detail::IsOddInteger(y);
    x = -x;
  }
  double result;
  if (x == 0.0) {
    result = y < 0.0 ? kInf : 0.0;
  } else if (x == kInf) {
    result = y < 0.0 ? 0.0 : kInf;
  } else if (Fabs(y) == kInf) {
    result = (x < 1.0) == (y < 0.0) ? kInf : 0.0;
  } else {
    detail::Wide logX = detail::LogWide(x);
    double product = y * logX.hi;
    if (!(Fabs(product) < 1000.0)) {
      result = product > 0.0 ? kInf : 0.0;  // far beyond the double range
    } else {
      detail::Wide yl = detail::TwoProduct(y, logX.hi);
      result = detail::ExpWide(yl.hi, yl.lo + y * logX.lo);
    }
  }
  return negateResult ? -result : result;
}

}  // namespace corvane::engine_math
