// The engines' own transcendental functions: accuracy against the C library,
// the special cases of IEEE arithmetic, and the exact bits every platform
// must reproduce.
#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/engine_math_lanes.h"
#include "corvane/workbench/engine_math_quad_lanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fingerprint.h"

namespace em = corvane::engine_math;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// kPi is the double nearest pi.
constexpr double kPi = 0x1.921fb54442d18p+1;

// Distance in representable doubles; 0 for two NaNs, huge for NaN vs number.
std::int64_t UlpDistance(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
  // Maps a double's bits onto one ordered integer scale. Non-negative values keep their bit
  // pattern, and negative ones become INT64_MIN - i, their magnitude bits negated. -0.0 (bits
  // INT64_MIN) maps to 0 like +0.0, so the two zeros are 0 apart, while the smallest positive and
  // negative subnormals are 2 apart.
  auto ordered = [](double d) {
    std::int64_t i = std::bit_cast<std::int64_t>(d);
    return i < 0 ? INT64_MIN - i : i;
  };
  std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// A function under test, its C library counterpart and the interval its arguments are drawn from.
struct UnaryRange {
  const char* name;
  std::function<double(double)> ours;
  std::function<double(double)> library;
  double lo, hi;
};

// As UnaryRange, with one interval per argument in the order the functions take them: y then x for
// Atan2, base then exponent for Pow.
struct BinaryRange {
  const char* name;
  std::function<double(double, double)> ours;
  std::function<double(double, double)> library;
  double lo1, hi1, lo2, hi2;
};

// 4.8 million arguments for the twelve unary ranges, 3.2 million pairs for the eight binary ones.
constexpr int kPointsPerRange = 400000;

}  // namespace

// The C library is within about half an ulp; ours within about one, so the two
// may differ by one ulp but never more.
TEST(EngineMath, UnaryFunctionsStayWithinOneUlpOfTheLibrary) {
  auto sin = [](double x) { return em::Sin(x); };
  auto cos = [](double x) { return em::Cos(x); };
  auto exp = [](double x) { return em::Exp(x); };
  auto libSin = [](double x) { return std::sin(x); };
  auto libCos = [](double x) { return std::cos(x); };
  auto libExp = [](double x) { return std::exp(x); };
  const UnaryRange ranges[] = {
      {"Sin", sin, libSin, -7.0, 7.0},           {"Sin", sin, libSin, -1e4, 1e4},
      {"Sin", sin, libSin, -1e-6, 1e-6},         {"Sin", sin, libSin, 1e5, 3e6},
      {"Sin", sin, libSin, -1e300, 1e300},       {"Cos", cos, libCos, -7.0, 7.0},
      {"Cos", cos, libCos, -1e4, 1e4},           {"Cos", cos, libCos, 5e5, 2e6},
      {"Cos", cos, libCos, -1e22, 1e22},         {"Exp", exp, libExp, -1.0, 1.0},
      {"Exp", exp, libExp, -745.0, 709.7},       {"Exp", exp, libExp, -745.13, -708.0},
  };
  // A fixed seed gives the same arguments on every run, so a reported worst point can be
  // reproduced.
  std::mt19937_64 random(20261216);
  for (const UnaryRange& r : ranges) {
    // Uniform picks on wide intervals are dominated by large magnitudes: on [-1e300, 1e300] about
    // 99 in 100 arguments exceed 1e298 in size, far from zero.
    std::uniform_real_distribution<double> pick(r.lo, r.hi);
    std::int64_t worst = 0;
    double worstAt = 0.0;
    for (int i = 0; i < kPointsPerRange; ++i) {
      double x = pick(random);
      std::int64_t d = UlpDistance(r.ours(x), r.library(x));
      // The comma keeps the argument of the worst difference for the failure message.
      if (d > worst) worst = d, worstAt = x;
    }
    std::string where = std::string(r.name) + " on [" + std::to_string(r.lo) + ", " +
                        std::to_string(r.hi) + "]";
    // The worst distance of each range goes into the test report even when it passes.
    RecordProperty(where, static_cast<int>(worst));
    // EXPECT lets the remaining ranges run after a failing one.
    EXPECT_LE(worst, 1) << where << " worst at " << worstAt;
  }
}

TEST(EngineMath, BinaryFunctionsStayWithinOneUlpOfTheLibrary) {
  auto atan2 = [](double y, double x) { return em::Atan2(y, x); };
  auto pow = [](double x, double y) { return em::Pow(x, y); };
  auto libAtan2 = [](double y, double x) { return std::atan2(y, x); };
  auto libPow = [](double x, double y) { return std::pow(x, y); };
  // The Pow ranges starting at 0.0 may draw a zero base; the last Atan2 range pairs huge y with
  // tiny x, so its angles lie near plus or minus pi/2.
  const BinaryRange ranges[] = {
      {"Atan2", atan2, libAtan2, -1.0, 1.0, -1.0, 1.0},
      {"Atan2", atan2, libAtan2, -1e4, 1e4, -1e4, 1e4},
      {"Atan2", atan2, libAtan2, -1e-3, 1e-3, 1e3, 1e5},
      {"Atan2", atan2, libAtan2, -1e300, 1e300, -1e-300, 1e-300},
      {"Pow", pow, libPow, 0.0, 2.0, -4.0, 4.0},
      {"Pow", pow, libPow, 0.0, 256.0, 0.1, 3.0},
      {"Pow", pow, libPow, 0.5, 2.0, -1000.0, 1000.0},
      {"Pow", pow, libPow, 1e-300, 1e300, -2.0, 2.0},
  };
  // A seed of its own, so the binary arguments do not depend on how many values the unary test
  // drew.
  std::mt19937_64 random(1216);
  for (const BinaryRange& r : ranges) {
    std::uniform_real_distribution<double> pick1(r.lo1, r.hi1);
    std::uniform_real_distribution<double> pick2(r.lo2, r.hi2);
    std::int64_t worst = 0;
    for (int i = 0; i < kPointsPerRange; ++i) {
      double a = pick1(random);
      double b = pick2(random);
      std::int64_t d = UlpDistance(r.ours(a, b), r.library(a, b));
      if (d > worst) worst = d;
      // Unlike the unary test, the first pair over one ulp stops the test and names that pair; the
      // later ranges are then not run.
      ASSERT_LE(d, 1) << r.name << "(" << a << ", " << b << ")";
    }
    // Reached only when every pair of the range passed.
    RecordProperty(std::string(r.name) + " worst ulp", static_cast<int>(worst));
  }
}

// Arguments that sit within 2^-60 of a multiple of pi/2, where a careless
// reduction loses every significant bit of the result.
TEST(EngineMath, ArgumentsNearMultiplesOfHalfPiKeepTheirPrecision) {
  // Each value is checked against the library for both Sin and Cos.
  const double nearMultiples[] = {
      0x1.6c6cbc45dc8dep+5,  // 29 pi/2, nearest double
      0x1.6c6cbc45dc8dep+6,  // 58 pi/2
      0x1.6c6cbc45dc8dep+7,  // 116 pi/2
      0x1.921fb54442d18p+1,  // pi
      0x1.921fb54442d18p+0,  // pi/2
      0x1.2d97c7f3321d2p+2,  // 3 pi/2
      0x1.6c6cbc45dc8dep+17,
      0x1.1b02d45a0cffap+1000,
  };
  for (double x : nearMultiples) {
    // hexfloat prints the argument's exact bits, in the same form as the list.
    EXPECT_LE(UlpDistance(em::Sin(x), std::sin(x)), 1) << std::hexfloat << x;
    EXPECT_LE(UlpDistance(em::Cos(x), std::cos(x)), 1) << std::hexfloat << x;
  }
}

TEST(EngineMath, SpecialValuesFollowIeeeRules) {
  struct Case {
    const char* what;
    double got;
    double expected;
  };
  // The doubles nearest pi/2, pi/4 and 3pi/4, the angles Atan2 must return exactly for the axis
  // and diagonal cases.
  const double halfPi = 0x1.921fb54442d18p+0;
  const double quarterPi = 0x1.921fb54442d18p-1;
  const double threeQuarterPi = 0x1.2d97c7f3321d2p+1;
  // Worked reasons behind some cases: every double of magnitude 2^53 or more is an even integer,
  // so Pow(-8, 1e300) is +inf; 0.5 is not an odd integer, so Pow(-inf, 0.5) is +inf, not -inf; (1
  // + 2^-52)^(2^62) is about e^1024, past the largest double; 0.5^1074 is 2^-1074, the smallest
  // subnormal; Pow(NaN, 0) and Pow(1, NaN) are 1 by the IEEE rules.
  const Case cases[] = {
      {"Sin(+0)", em::Sin(0.0), 0.0},
      {"Sin(-0)", em::Sin(-0.0), -0.0},
      {"Sin(inf)", em::Sin(kInf), kNaN},
      {"Sin(-inf)", em::Sin(-kInf), kNaN},
      {"Sin(NaN)", em::Sin(kNaN), kNaN},
      {"Sin(tiny)", em::Sin(1e-300), 1e-300},
      {"Sin(subnormal)", em::Sin(-4e-320), -4e-320},
      {"Cos(0)", em::Cos(0.0), 1.0},
      {"Cos(-0)", em::Cos(-0.0), 1.0},
      {"Cos(inf)", em::Cos(kInf), kNaN},
      {"Cos(NaN)", em::Cos(kNaN), kNaN},
      {"Exp(0)", em::Exp(0.0), 1.0},
      {"Exp(-0)", em::Exp(-0.0), 1.0},
      {"Exp(1)", em::Exp(1.0), 0x1.5bf0a8b145769p+1},
      {"Exp(inf)", em::Exp(kInf), kInf},
      {"Exp(-inf)", em::Exp(-kInf), 0.0},
      {"Exp(NaN)", em::Exp(kNaN), kNaN},
      {"Exp(710)", em::Exp(710.0), kInf},
      {"Exp(1e300)", em::Exp(1e300), kInf},
      {"Exp(-746)", em::Exp(-746.0), 0.0},
      {"Exp(-1e300)", em::Exp(-1e300), 0.0},
      {"Exp(largest finite)", em::Exp(0x1.62e42fefa39efp+9), 0x1.fffffffffff2ap+1023},
      {"Exp(smallest subnormal)", em::Exp(-745.1), 0x0.0000000000001p-1022},
      {"Atan2(+0, +0)", em::Atan2(0.0, 0.0), 0.0},
      {"Atan2(-0, +0)", em::Atan2(-0.0, 0.0), -0.0},
      {"Atan2(+0, -0)", em::Atan2(0.0, -0.0), kPi},
      {"Atan2(-0, -0)", em::Atan2(-0.0, -0.0), -kPi},
      {"Atan2(+0, -1)", em::Atan2(0.0, -1.0), kPi},
      {"Atan2(-0, -1)", em::Atan2(-0.0, -1.0), -kPi},
      {"Atan2(1, 0)", em::Atan2(1.0, 0.0), halfPi},
      {"Atan2(-1, -0)", em::Atan2(-1.0, -0.0), -halfPi},
      {"Atan2(1, 1)", em::Atan2(1.0, 1.0), quarterPi},
      {"Atan2(-1, -1)", em::Atan2(-1.0, -1.0), -threeQuarterPi},
      {"Atan2(inf, inf)", em::Atan2(kInf, kInf), quarterPi},
      {"Atan2(inf, -inf)", em::Atan2(kInf, -kInf), threeQuarterPi},
      {"Atan2(-inf, 5)", em::Atan2(-kInf, 5.0), -halfPi},
      {"Atan2(5, inf)", em::Atan2(5.0, kInf), 0.0},
      {"Atan2(-5, -inf)", em::Atan2(-5.0, -kInf), -kPi},
      {"Atan2(1e-320, 1e300)", em::Atan2(1e-320, 1e300), 0.0},
      {"Atan2(1e300, 1e-320)", em::Atan2(1e300, 1e-320), halfPi},
      {"Atan2(1e308, 1.5e308)", em::Atan2(1e308, 1.5e308), std::atan2(1e308, 1.5e308)},
      {"Atan2(NaN, 1)", em::Atan2(kNaN, 1.0), kNaN},
      {"Atan2(1, NaN)", em::Atan2(1.0, kNaN), kNaN},
      {"Pow(NaN, 0)", em::Pow(kNaN, 0.0), 1.0},
      {"Pow(1, NaN)", em::Pow(1.0, kNaN), 1.0},
      {"Pow(2, NaN)", em::Pow(2.0, kNaN), kNaN},
      {"Pow(NaN, 2)", em::Pow(kNaN, 2.0), kNaN},
      {"Pow(4, 0.5)", em::Pow(4.0, 0.5), 2.0},
      {"Pow(2, 10)", em::Pow(2.0, 10.0), 1024.0},
      {"Pow(10, -2)", em::Pow(10.0, -2.0), 0.01},
      {"Pow(0.5, 1074)", em::Pow(0.5, 1074.0), 0x0.0000000000001p-1022},
      {"Pow(2, 1024)", em::Pow(2.0, 1024.0), kInf},
      {"Pow(-2, 3)", em::Pow(-2.0, 3.0), -8.0},
      {"Pow(-2, 2)", em::Pow(-2.0, 2.0), 4.0},
      {"Pow(-2, 0.5)", em::Pow(-2.0, 0.5), kNaN},
      {"Pow(-8, 1e300)", em::Pow(-8.0, 1e300), kInf},
      {"Pow(+0, -1)", em::Pow(0.0, -1.0), kInf},
      {"Pow(-0, -1)", em::Pow(-0.0, -1.0), -kInf},
      {"Pow(-0, -2)", em::Pow(-0.0, -2.0), kInf},
      {"Pow(-0, 3)", em::Pow(-0.0, 3.0), -0.0},
      {"Pow(-0, 0.5)", em::Pow(-0.0, 0.5), 0.0},
      {"Pow(+0, 2.5)", em::Pow(0.0, 2.5), 0.0},
      {"Pow(-1, inf)", em::Pow(-1.0, kInf), 1.0},
      {"Pow(0.5, inf)", em::Pow(0.5, kInf), 0.0},
      {"Pow(0.5, -inf)", em::Pow(0.5, -kInf), kInf},
      {"Pow(2, -inf)", em::Pow(2.0, -kInf), 0.0},
      {"Pow(inf, -1)", em::Pow(kInf, -1.0), 0.0},
      {"Pow(-inf, 3)", em::Pow(-kInf, 3.0), -kInf},
      {"Pow(-inf, -3)", em::Pow(-kInf, -3.0), -0.0},
      {"Pow(-inf, 0.5)", em::Pow(-kInf, 0.5), kInf},
      {"Pow(subnormal, 0.5)", em::Pow(0x1p-1070, 0.5), 0x1p-535},
      {"Pow(1e300, 1e300)", em::Pow(1e300, 1e300), kInf},
      {"Pow(1 + 2^-52, 2^62)", em::Pow(1.0 + 0x1p-52, 0x1p62), kInf},
  };
  for (const Case& c : cases) {
    // Distance 0 accepts any NaN for a NaN and treats +0 and -0 as equal, so the sign of each
    // result is checked separately below.
    EXPECT_EQ(UlpDistance(c.got, c.expected), 0)
        << c.what << ": got " << std::hexfloat << c.got << ", expected " << c.expected;
    // The sign of a NaN is not fixed by the rules, so it is not compared.
    if (!std::isnan(c.expected)) {
      EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.what;
    }
  }
}

// Linux and Windows builds must agree to the bit; the Windows builds print the
// same fingerprint under Wine (see the Windows tests).
// Every pairing of awkward arguments, each beside ordinary ones: each lane
// must carry the one-value function's bits, whether its group takes the
// several-lane path or is handed over.
TEST(EngineMath, LaneFunctionsGiveTheOneValueBitsForEveryPairing) {
  // 23 values: signed zeros, subnormals, infinities, NaN and multiples of pi among ordinary ones,
  // giving 529 pairs for Sin and Cos and 12167 triples for Atan2.
  const double values[] = {0.0,  -0.0,  1.0,     -1.0,    0.5,    0x1p-1000, -0x1p-1070,    0x1p-960,
                           1e-3, -3.5,  kPi / 4, kPi,     1e4,    0x1p20,    -0x1.fffffp19, 1e300,
                           kInf, -kInf, kNaN,    0.125,   0.7853981633974483, 0x1p990, 123456.789};
  // Compares bits, so -0 differs from +0 and NaNs must match in payload and sign, which is
  // stricter than ==.
  auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
  // Lane 0 and the last lane take the pair; the lanes between stay ordinary.
  auto lanes = [](double first, double last) {
    // Lane 0 holds first, the last lane holds last, and each lane i between them holds 0.3 + i
    // (lane 1: 1.3).
    return em::EachLane([&](int i) { return i == 0 ? first : i == em::kLaneCount - 1 ? last : 0.3 + i; });
  };
  constexpr int kLast = em::kLaneCount - 1;
  for (double a : values) {
    for (double b : values) {
      // Both values go into one set of lanes, so each pairing of awkward values shares a group.
      const em::DoubleLanes s = em::Sin(lanes(a, b)), c = em::Cos(lanes(a, b));
      EXPECT_TRUE(same(s[0], em::Sin(a)) && same(s[kLast], em::Sin(b))) << "Sin " << a << ", " << b;
      EXPECT_TRUE(same(c[0], em::Cos(a)) && same(c[kLast], em::Cos(b))) << "Cos " << a << ", " << b;
      // Four at a time: an awkward value in either half hands over that half alone.
      const em::LanePair pair{lanes(a, 0.25), lanes(0.75, b)};
      const em::LanePair ps = em::Sin(pair), pc = em::Cos(pair);
      // Every lane of the four is checked, ordinary ones included, against the one-value function
      // of the same input.
      for (int i = 0; i < em::kLanePairCount; ++i) {
        EXPECT_TRUE(same(em::LaneOf(ps, i), em::Sin(em::LaneOf(pair, i)))) << "Sin of four " << a << ", " << b;
        EXPECT_TRUE(same(em::LaneOf(pc, i), em::Cos(em::LaneOf(pair, i)))) << "Cos of four " << a << ", " << b;
      }
      for (double y : values) {
        // Lane 0 computes Atan2(y, a) and the last lane Atan2(b, y), so each value is tried both
        // as y and as x against every pair.
        const em::DoubleLanes t = em::Atan2(lanes(y, b), lanes(a, y));
        EXPECT_TRUE(same(t[0], em::Atan2(y, a)) && same(t[kLast], em::Atan2(b, y)))
            << "Atan2 " << y << ", " << a << ", " << b;
        // The lanes between hold equal y and x, and each must match the one-value Atan2 of that
        // point.
        for (int i = 1; i < kLast; ++i) EXPECT_TRUE(same(t[i], em::Atan2(0.3 + i, 0.3 + i)));
      }
    }
  }
}

// A row of every pairing of awkward arguments, started at several offsets so
// that each falls in a group with ordinary or awkward neighbours, alone or
// beside a second group: every angle has the one-value bits.
TEST(EngineMath, Atan2RowGivesTheOneValueBitsWhereverAwkwardValuesFall) {
  // 20 values give 400 pairs, and each pair is followed by an ordinary point, 800 points in all.
  const double values[] = {0.0, -0.0, 1.0, -1.0, 0x1p-1000, -0x1p-1070, 0x1p-960, -3.5, kPi, 1e300,
                           kInf, -kInf, kNaN, 0.125, 0x1p990, 123456.789, 0.3, -0.7, 2.5, -1e-3};
  std::vector<double> y, x;
  for (double a : values) {
    for (double b : values) {
      y.push_back(a);
      x.push_back(b);
      // y.size() already counts the awkward y just pushed, so the ordinary point after pair k
      // (from 0) is 0.4 + 0.01*(2k+1): 0.41, 0.43 and so on, each one distinct.
      y.push_back(0.4 + 0.01 * static_cast<double>(y.size()));  // an ordinary point between
      x.push_back(-0.9);
    }
  }
  // Two lanes at a time, and four to a register where the processor has AVX2.
  for (bool avx2 : {false, true}) {
    // AllowAvx2(true) only permits AVX2, so the trace reports whether it is actually in use.
    em::AllowAvx2(avx2);
    SCOPED_TRACE(em::Avx2Enabled() ? "AVX2" : "two lanes");
    // Shifting the start moves every point against the group boundaries; offset 64 also drops the
    // first 64 points, leaving 736.
    for (int offset : {0, 1, 3, 64}) {
      const int count = static_cast<int>(y.size()) - offset;
      std::vector<double> angles(static_cast<std::size_t>(count));
      em::Atan2Row(y.data() + offset, x.data() + offset, count, angles.data());
      for (int i = 0; i < count; ++i) {
        const double expected = em::Atan2(y[offset + i], x[offset + i]);
        // Bits again, so zero signs and NaN payloads must match the one-value result.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(angles[i]), std::bit_cast<std::uint64_t>(expected))
            << "Atan2(" << y[offset + i] << ", " << x[offset + i] << ") at offset " << offset;
      }
    }
  }
}

// Sin and Cos four to an AVX2 register: an awkward value in any lane hands
// the whole register to the one-value functions, which must give their bits.
TEST(EngineMath, Avx2LanesGiveTheOneValueBitsForEveryPairing) {
#if CORVANE_HAS_AVX2_ROWS
  em::AllowAvx2(true);
  // A build with AVX2 forms run on a processor without AVX2 skips at run time rather than failing.
  if (!em::Avx2Enabled()) GTEST_SKIP() << "no AVX2 on this processor";
  const double values[] = {0.0, -0.0, 1.0,     -1.0, 0x1p-1070, -3.5,  kPi / 4, kPi, 0x1p20,
                           -0x1.fffffp19, 1e300, kInf, -kInf,     kNaN, 0.7853981633974483, 123456.789};
  auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
  for (double a : values) {
    for (double b : values) {
      // The ordinary lanes 0.25 and -0.75 sit between the pair, and all four lanes are checked,
      // since an awkward value hands the whole register over.
      const double x[4] = {a, 0.25, -0.75, b};
      double s[4], c[4];
      corvane::engine_math_test::SinCosRowAvx2(x, 4, s, c);
      for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(same(s[i], em::Sin(x[i]))) << "Sin " << x[i] << " beside " << a << ", " << b;
        EXPECT_TRUE(same(c[i], em::Cos(x[i]))) << "Cos " << x[i] << " beside " << a << ", " << b;
      }
    }
  }
#else
  GTEST_SKIP() << "no AVX2 forms in this build";
#endif
}

TEST(EngineMath, ResultsMatchTheFingerprintEveryPlatformShares) {
  // The scalar, lane and lane-pair forms must all produce the one shared fingerprint.
  EXPECT_EQ(corvane::engine_math_test::EngineMathFingerprint(), 0xb65009a9e3542df3ULL);
  EXPECT_EQ(corvane::engine_math_test::EngineMathLanesFingerprint(), 0xb65009a9e3542df3ULL);
  EXPECT_EQ(corvane::engine_math_test::EngineMathLanePairFingerprint(), 0xb65009a9e3542df3ULL);
  std::uint64_t avx2 = 0;
  // The AVX2 fingerprint is compared only when the call returns true.
  if (corvane::engine_math_test::EngineMathAvx2Fingerprint(avx2)) {
    EXPECT_EQ(avx2, 0xb65009a9e3542df3ULL);
  }
}
