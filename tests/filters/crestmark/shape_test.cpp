/*
 * Tests the shape layer beneath the renderer: the Trunc conversion, the noise tables built from
 * the shared generator, ShapeNoise and CellIndex, and EvaluateShape for every shape in the
 * catalogue. Tables() builds one NoiseTables on first use, and every later test reads that same
 * instance. Reference values are compared as printed text at six or nine decimals, and the run
 * form EvaluateShapes is checked bit for bit against single-point calls over awkward inputs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "corvane/crestmark/noise_tables.h"
#include "corvane/crestmark/shape.h"
#include "corvane/workbench/random.h"
#include "int_ops.h"

namespace corvane::crestmark {
namespace {

const NoiseTables& Tables() {
  // A function-local static, built once on first call and kept on the heap for the rest of the
  // process.
  static const std::unique_ptr<NoiseTables> tables = [] {
    auto t = std::make_unique<NoiseTables>();
    t->Build();
    return t;
  }();
  return *tables;
}

// Rounds to six decimals the way the reference table prints them.
std::string SixDecimals(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", v);
  std::string s = text;
  // A tiny negative result prints as "-0.000000", so it is folded to the reference table's
  // "0.000000".
  return s == "-0.000000" ? "0.000000" : s;
}

// The engine's conversion: toward zero, INT32_MIN outside the 32-bit range and for NaN.
TEST(IntOps, TruncLikeTheProcessor) {
  struct Case {
    double x;
    std::int32_t expected;
  };
  // 2147483647.9 still truncates into range. A value of 2147483648.0 or above gives INT32_MIN
  // rather than saturating to INT32_MAX, and so do NaN and infinity.
  const Case cases[] = {{0.0, 0},
                        {-0.0, 0},
                        {2.999, 2},
                        {-2.999, -2},
                        {2147483647.9, 2147483647},
                        {-2147483648.9, INT32_MIN},
                        {2147483648.0, INT32_MIN},
                        {-2147483649.0, INT32_MIN},
                        {1e300, INT32_MIN},
                        {-1e300, INT32_MIN},
                        {std::nan(""), INT32_MIN},
                        {HUGE_VAL, INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(corvane::crestmark::Trunc(c.x), c.expected) << c.x;
}

TEST(NoiseTables, ReferenceEntries) {
  const NoiseTables& t = Tables();
  EXPECT_EQ(t.offsets[0], 1997302);
  EXPECT_EQ(t.offsets[1], 2278677);
  EXPECT_EQ(t.offsets[2], 8275410);
  EXPECT_EQ(t.raw[0], 0);
  EXPECT_EQ(t.raw[1], 0);
  EXPECT_EQ(t.raw[2], 0);
  EXPECT_EQ(t.smooth[0], -0.1255);

  // The build reseeds the shared generator, whatever was drawn before.
  ModuleRandom().Seed(777);
  ModuleRandom().Draw();
  auto again = std::make_unique<NoiseTables>();
  again->Build();
  EXPECT_EQ(again->offsets[0], 1997302);
  EXPECT_EQ(again->smooth[39999], t.smooth[39999]);
}

TEST(NoiseTables, ShapeNoiseReferenceValues) {
  const struct {
    std::int32_t n;
    const char* value;
  } cases[] = {{0, "-0.241020725"}, {1000, "0.580766417"}, {-1000, "0.365229578"}};
  for (const auto& c : cases) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", ShapeNoise(Tables(), c.n));
    EXPECT_STREQ(text, c.value) << "n = " << c.n;
  }
}

TEST(NoiseTables, ShapeNoiseStaysInTableForExtremeArguments) {
  // 49 * n wraps around; every index must still lie inside the table.
  for (std::int32_t n : {INT32_MIN, INT32_MIN + 1, -40000, -1, 39999, 40000, INT32_MAX}) {
    // Finite and below 3 in magnitude for arguments at both ends of the 32-bit range.
    const double v = ShapeNoise(Tables(), n);
    EXPECT_TRUE(std::isfinite(v)) << n;
    EXPECT_LT(std::fabs(v), 3.0) << n;
  }
}

TEST(NoiseTables, CellIndex) {
  const struct {
    std::int32_t k, index;
  } cases[] = {{0, 0},          {1, 1},           {39999, 39999},   {40000, 0},        {-1, 39998},
               {-40000, 39999}, {-40001, 39998},  {-2, 39997},      {INT32_MAX, 3647}};
  for (const auto& c : cases) EXPECT_EQ(CellIndex(c.k), c.index) << "k = " << c.k;
  // The absolute value of INT32_MIN does not fit in 32 bits, so only the range of the result is
  // checked.
  const std::int32_t lowest = CellIndex(INT32_MIN);
  EXPECT_GE(lowest, 0);
  EXPECT_LT(lowest, NoiseTables::kSize);
}

// A fixed layer for the reference table: rotation 0.3 given as its sine and cosine, small shifts,
// and seed 12345.
LayerShape ReferenceLayer(int shape, bool gap) {
  LayerShape layer;
  layer.phase = 0.1;
  layer.shape = shape;
  layer.intensity = 1;
  layer.frequency = 7;
  layer.expander = 1.2;
  layer.sine = std::sin(0.3);
  layer.cosine = std::cos(0.3);
  layer.gap = gap ? 1 : 0;
  layer.shiftHorizontal = 0.05;
  layer.shiftVertical = -0.03;
  layer.seed = 12345;
  return layer;
}

// Per shape: three points with gap off, then the same three with gap on.
const char* const kReference[kShapeCount][6] = {
    {"0.054440", "0.022458", "-0.057187", "0.000000", "0.022458", "-0.057187"},
    {"0.014565", "0.545189", "-0.434294", "0.029195", "0.548924", "-0.003613"},
    {"0.048662", "0.070461", "-0.017746", "0.000000", "0.070461", "-0.017746"},
    {"0.048792", "0.052919", "-0.043675", "0.000000", "0.052919", "-0.043675"},
    {"0.000000", "0.377491", "0.000000", "0.000000", "0.024461", "0.000000"},
    {"0.000000", "0.397929", "0.918510", "0.000000", "0.000000", "0.636454"},
    {"0.283899", "0.111218", "0.448315", "0.283899", "0.000000", "0.000000"},
    {"0.102876", "0.000000", "0.000000", "0.033440", "0.000000", "0.000000"},
    {"1.341187", "1.190534", "0.249705", "0.984382", "-0.261303", "-1.912321"},
    {"0.000170", "0.000000", "0.802943", "0.018116", "-0.393951", "0.895814"},
    {"1.264297", "0.388187", "0.788630", "0.495856", "0.307036", "-0.490626"},
    {"-0.734557", "-0.404831", "0.974672", "-0.515584", "-0.354974", "-0.300000"},
    {"0.017574", "0.091334", "0.045591", "0.019917", "0.000000", "0.050672"},
    {"-0.220677", "1.796051", "0.308816", "-0.220677", "-0.500000", "-0.500000"},
    {"0.522384", "-0.557774", "0.678229", "-0.220677", "-0.526741", "-0.500000"},
    {"0.169636", "0.070719", "1.309729", "-0.395002", "-0.205803", "1.588525"},
    {"0.000000", "0.039692", "1.388837", "0.000000", "0.000000", "1.388837"},
    {"1.835697", "-0.223540", "-0.250000", "-0.250000", "-0.238161", "-0.250000"},
    {"0.000000", "0.022073", "0.201610", "0.000000", "0.000000", "0.201610"},
    {"-0.250000", "-0.250000", "0.470814", "-0.250000", "-0.250000", "0.470814"},
    {"-0.727185", "0.808670", "1.209045", "-0.749032", "-0.217102", "1.209045"},
    {"-0.496667", "0.822492", "-0.437244", "-0.499991", "0.822492", "-0.437247"},
    {"-0.406365", "1.078867", "-0.165769", "-0.406365", "-1.050000", "-1.050000"},
    {"-0.354541", "2.102931", "0.300009", "-1.281811", "2.404396", "-0.299986"},
};

TEST(EvaluateShape, ReferenceTable) {
  // The first coordinate of each point goes in as a and the second as b: 24 shapes times 2 gap
  // settings times 3 points.
  const double points[3][2] = {{0.3, 0.4}, {0.5, 0.5}, {0.77, 0.12}};
  for (int shape = 0; shape < kShapeCount; ++shape) {
    for (int gap = 0; gap < 2; ++gap) {
      const LayerShape layer = ReferenceLayer(shape, gap == 1);
      for (int p = 0; p < 3; ++p) {
        const double v = EvaluateShape(points[p][0], points[p][1], layer, Tables());
        EXPECT_EQ(SixDecimals(v), kReference[shape][gap * 3 + p])
            << "shape " << shape << (gap ? " gap on" : " gap off") << " point " << p << " value " << v;
      }
    }
  }
}

TEST(EvaluateShape, OffAndFlatLayers) {
  LayerShape layer = ReferenceLayer(0, false);
  // The off cutoff lies between intensities 0.0049 and 0.005. Shape numbers outside the catalogue
  // give exactly 0.0, a flat layer, which is distinct from kLayerOff.
  layer.intensity = 0.0049;
  EXPECT_EQ(EvaluateShape(0.3, 0.4, layer, Tables()), kLayerOff);
  layer.intensity = 0.005;
  EXPECT_NE(EvaluateShape(0.3, 0.4, layer, Tables()), kLayerOff);
  for (int shape : {24, 63, -1}) {
    layer.shape = shape;
    EXPECT_EQ(EvaluateShape(0.3, 0.4, layer, Tables()), 0.0) << shape;
  }
}

// Shapes 0, 2 and 3 draw their noise per seed; shape 1 takes no seed.
TEST(EvaluateShape, NoiseShapesDependOnSeed) {
  for (int shape = 0; shape <= 3; ++shape) {
    LayerShape first = ReferenceLayer(shape, false);
    LayerShape second = first;
    first.seed = 0;
    second.seed = 54321;
    int differing = 0;
    // 50 points along b = 0.41 with a from 0 to 0.98. A noise shape must differ between seeds 0
    // and 54321 at more than half of them; shape 1 must differ at none.
    for (int i = 0; i < 50; ++i) {
      const double a = 0.02 * i;
      if (EvaluateShape(a, 0.41, first, Tables()) != EvaluateShape(a, 0.41, second, Tables())) ++differing;
    }
    if (shape == 1) {
      EXPECT_EQ(differing, 0);
    } else {
      EXPECT_GT(differing, 25) << "shape " << shape;
    }
  }
}

TEST(EvaluateShape, NegativeCoordinatesStayFinite) {
  for (int shape = 0; shape < kShapeCount; ++shape) {
    for (int gap = 0; gap < 2; ++gap) {
      const LayerShape layer = ReferenceLayer(shape, gap == 1);
      // b is 0.7 times a, so both coordinates are negative; every result must stay finite and
      // below 20 in magnitude.
      for (double a : {-0.002, -1.5, -37.25}) {
        const double v = EvaluateShape(a, a * 0.7, layer, Tables());
        EXPECT_TRUE(std::isfinite(v)) << shape;
        EXPECT_LT(std::fabs(v), 20.0) << shape;
      }
    }
  }
}

// A run of points gives each point's own value to the bit (the run may take
// several points at once): across cells, on whole and half numbers, at -0,
// beyond the 32-bit range of the truncations, at infinities and NaN; odd
// and even run lengths.
TEST(EvaluateShape, RunsEqualSinglePointsBitForBit) {
  const double inf = std::numeric_limits<double>::infinity();
  // 17 special columns plus 80 from -1.3 in steps of 0.0371 gives 97, so the counts 97 and 96
  // cover an odd and an even run length.
  std::vector<double> columns = {-0.0, 0.0, 0.5, -0.5, 1.0, -1.0, 0.25, 3e9, -3e9, 1e300, -1e300, inf, -inf,
                                 std::nan(""), 2147483647.0, -2147483648.0, 0.123456789};
  for (int i = 0; i < 80; ++i) columns.push_back(-1.3 + 0.0371 * i);
  for (int shape = 0; shape < kShapeCount; ++shape) {
    for (int gap = 0; gap < 2; ++gap) {
      // A frequency of 1e9 pushes the scaled coordinates past the 32-bit range of the truncations,
      // so Trunc's INT32_MIN path is exercised in both forms.
      for (double frequency : {7.0, 1e9}) {
        LayerShape layer = ReferenceLayer(shape, gap == 1);
        layer.frequency = frequency;
        for (double a : {0.3, -0.61, 0.5}) {
          for (int count : {static_cast<int>(columns.size()), static_cast<int>(columns.size()) - 1}) {
            std::vector<double> values(count);
            EvaluateShapes(a, columns.data(), count, layer, Tables(), values.data());
            for (int i = 0; i < count; ++i) {
              const double single = EvaluateShape(a, columns[i], layer, Tables());
              // Compared through bit_cast, so NaN matches NaN and -0 is told apart from +0, which
              // a plain double comparison would not do.
              ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(single))
                  << "shape " << shape << " gap " << gap << " frequency " << frequency << " a " << a << " b "
                  << columns[i] << ": " << values[i] << " vs " << single;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::crestmark
