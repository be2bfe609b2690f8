// The image-to-pattern mapping: scale, perspective, rotation and wrap-around.
#include <gtest/gtest.h>

#include "corvane/tessaform/pattern_mapping.h"
#include "corvane/tessaform/wrap_divisor.h"

namespace corvane::tessaform {
namespace {

// Perspective is given in percent and stored as a fraction; Prepare runs after the fields are set,
// and the tests call it again after each change.
PatternMapping Straight(int perspective) {
  PatternMapping m;
  m.imageWidth = 500;
  m.imageHeight = 500;
  m.patternWidth = 20000;  // wide enough that nothing wraps
  m.patternHeight = 20000;
  m.perspective = perspective * 0.01;
  m.Prepare();
  return m;
}

// Map takes normalised x, y and a deviation and writes v then u; the advance is the u step over
// 0.2 of the width.
int ColumnAdvance(const PatternMapping& m, double yn) {
  int v0 = 0, u0 = 0, v1 = 0, u1 = 0;
  m.Map(0.3, yn, 0, v0, u0);
  m.Map(0.5, yn, 0, v1, u1);
  return u1 - u0;
}

TEST(PatternMapping, PerspectiveDoublesTheColumnStepAtTheTop) {
  const PatternMapping flat = Straight(0);
  EXPECT_EQ(ColumnAdvance(flat, 0.0), ColumnAdvance(flat, 0.5));
  EXPECT_EQ(ColumnAdvance(flat, 0.0), ColumnAdvance(flat, 0.9));
  const PatternMapping steep = Straight(100);
  const int top = ColumnAdvance(steep, 0.0);
  const int middle = ColumnAdvance(steep, 0.5);
  EXPECT_GT(middle, 0);
  // The direct formula divides by 1 + perspective * (yn - 0.5): at the top with perspective 1 that
  // is 0.5, doubling the step, and at the middle row it is 1.
  EXPECT_NEAR(top, 2 * middle, 2);
  EXPECT_EQ(middle, ColumnAdvance(flat, 0.5)) << "no change at the middle row";
}

TEST(PatternMapping, ScaleRotationAndWrap) {
  PatternMapping m = Straight(0);
  // One image pixel is one pattern pixel (64 units) at step 65536.
  EXPECT_NEAR(ColumnAdvance(m, 0.5), 0.2 * 500 * 64, 64);
  // 65536 / 4 = 16384, so the expected advance drops to 1600.
  m.step = 16384;  // four times the pattern size: a quarter of the advance
  m.Prepare();
  EXPECT_NEAR(ColumnAdvance(m, 0.5), 0.2 * 500 * 16, 16);

  // A quarter turn moves a column step into the rows.
  PatternMapping turned = Straight(0);
  // cos and sin are in 1/1024 units; with cos 0 and sin 1024 the rotated u equals the unrotated v,
  // and v the negated u.
  turned.cos = 0;
  turned.sin = 1024;
  turned.Prepare();
  int v0 = 0, u0 = 0, v1 = 0, u1 = 0;
  turned.Map(0.3, 0.5, 0, v0, u0);
  turned.Map(0.5, 0.5, 0, v1, u1);
  EXPECT_EQ(u0, u1);
  EXPECT_NEAR(std::abs(v0 - v1), 0.2 * 500 * 64, 64);

  // Positions stay inside one pattern period, whatever the shift and deviation.
  PatternMapping small = Straight(0);
  small.patternWidth = 37;
  small.patternHeight = 23;
  // The deviation is scaled by meshX and meshY over 10, so ±765 moves a position by about ±18130
  // units.
  small.meshX = 237;
  small.meshY = -237;
  for (int shift : {0, 99, 198}) {
    small.shiftHorizontal = shift;
    small.shiftVertical = 198 - shift;
    small.Prepare();
    for (double xn = 0; xn < 1; xn += 0.013) {
      for (int dev : {-765, 0, 765}) {
        int v = 0, u = 0;
        // u and v must stay strictly within one pattern width and height, of either sign.
        small.Map(xn, 1 - xn, dev, v, u);
        ASSERT_GT(u, -64 * 37);
        ASSERT_LT(u, 64 * 37);
        ASSERT_GT(v, -64 * 23);
        ASSERT_LT(v, 64 * 23);
      }
    }
  }
}

// The mapping written out in one expression per coordinate, as a plain
// reference for the per-row split the renderer uses.
void DirectMap(const PatternMapping& m, double xn, double yn, int dev, int& v, int& u) {
  const long long pw = m.patternWidth;
  const long long ph = m.patternHeight;
  const double a = 1 + m.perspective * (yn - 0.5);
  const long long bigX = static_cast<long long>(((xn - 0.5) / a + 0.5) * m.imageWidth * -32);
  const long long bigY = static_cast<long long>(((yn - 0.5) * (m.perspective + 1) / a + 0.5) * m.imageHeight * -32);
  const long long uBase = (pw * 65536 / m.step - m.imageWidth) * 32 / 2;
  const long long vBase = (ph * 65536 / m.step - m.imageHeight) * 32 / 2;
  // A shift of 99 adds nothing; each step away from it moves by pw / 200 + 1 pattern pixels.
  const long long uShift = (99 - m.shiftHorizontal) * (pw / 200 + 1) * 64;
  const long long vShift = (99 - m.shiftVertical) * (ph / 200 + 1) * 64;
  const long long su = (uBase - bigX) * (m.step / 8) / 128 / 32 + uShift - static_cast<long long>(m.meshX) * dev / 10 - (pw * 64) / 2;
  const long long sv = (vBase - bigY) * (m.step / 8) / 128 / 32 + vShift - static_cast<long long>(m.meshY) * dev / 10 - (ph * 64) / 2;
  const long long ru = (m.sin * sv + m.cos * su) / 1024;
  const long long rv = (m.cos * sv - m.sin * su) / 1024;
  // Adding 64 * (1024 * pw + pw / 2) before % keeps the left side non-negative for ru down to that
  // far below zero, so u then lands in 0 to 64 * pw - 1.
  u = static_cast<int>((ru + 64 * (1024 * pw + pw / 2)) % (64 * pw));
  v = static_cast<int>((rv + 64 * (1024 * ph + ph / 2)) % (64 * ph));
}

// RowAt fixes the per-row part once; MapInRow with it must give exactly the values of DirectMap at
// every column and deviation.
TEST(PatternMapping, RowSplitEqualsTheDirectFormula) {
  struct Case {
    int perspective, meshX, meshY, cos, sin, step;
  };
  const Case cases[] = {{0, 0, 0, 1024, 0, 65536},      {0, 237, -237, 1024, 0, 40000},
                        {60, 0, 0, 851, -568, 65536},    {100, -89, 52, 0, 1024, 131072},
                        {-40, 237, 237, -1017, 120, 30000}};
  for (const Case& c : cases) {
    PatternMapping m;
    m.imageWidth = 317;
    m.imageHeight = 211;
    m.patternWidth = 97;
    m.patternHeight = 61;
    m.step = c.step;
    m.perspective = c.perspective * 0.01;
    m.shiftHorizontal = 40;
    m.shiftVertical = 150;
    m.meshX = c.meshX;
    m.meshY = c.meshY;
    m.cos = c.cos;
    m.sin = c.sin;
    m.Prepare();
    for (double yn = 0; yn < 0.67; yn += 0.0317) {
      const PatternMapping::Row row = m.RowAt(yn);
      for (double xn = 0; xn < 1; xn += 0.0231) {
        for (int dev : {-765, -3, 0, 11, 765}) {
          int v = 0, u = 0, dv = 0, du = 0;
          m.MapInRow(row, xn, dev, v, u);
          DirectMap(m, xn, yn, dev, dv, du);
          ASSERT_TRUE(v == dv && u == du) << c.perspective << " " << xn << "," << yn << " dev " << dev;
        }
      }
    }
  }
}

// The remainder through the reciprocal must equal the % operator exactly,
// around every multiple where the rounded quotient can land one off, for
// both signs and for values beyond the reciprocal's reach.
TEST(WrapDivisor, EqualsTheRemainderOperator) {
  // Moduli range from 1 past 2^31 up to 3 * 2^40, and values reach ±2^62.
  const long long moduli[] = {1, 3, 64, 64 * 97, 64 * 61, 64 * 4093, 2147483647LL, 3LL << 40};
  const long long values[] = {0,          1,          63,           64,          6207,          6208,
                              -1,         -64,        -6208,        2147483647LL, -2147483648LL, 1LL << 49,
                              (1LL << 50) - 1, 1LL << 50, -(1LL << 50), 1LL << 62, -(1LL << 62) - 7};
  for (long long m : moduli) {
    const WrapDivisor divisor(m);
    for (long long value : values) {
      for (long long k : {-2LL, -1LL, 0LL, 1LL, 2LL}) {
        // Besides the value itself, each check hits the multiple at or below it under truncating
        // division, shifted by k, and the number just below a nearby multiple.
        for (long long near : {value, value / m * m + k, (value / m + k) * m - 1}) {
          // C++ % truncates toward zero, so a negative input must give a remainder of zero or one
          // with the input's sign.
          ASSERT_EQ(divisor.Remainder(near), near % m) << near << " % " << m;
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tessaform
