// The image-to-pattern mapping: scale, perspective, rotation and wrap-around.
#include <gtest/gtest.h>

#include "corvane/tessaform/pattern_mapping.h"

namespace corvane::tessaform {
namespace {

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
  EXPECT_NEAR(top, 2 * middle, 2);
  EXPECT_EQ(middle, ColumnAdvance(flat, 0.5)) << "no change at the middle row";
}

TEST(PatternMapping, ScaleRotationAndWrap) {
  PatternMapping m = Straight(0);
  // One image pixel is one pattern pixel (64 units) at step 65536.
  EXPECT_NEAR(ColumnAdvance(m, 0.5), 0.2 * 500 * 64, 64);
  m.step = 16384;  // four times the pattern size: a quarter of the advance
  m.Prepare();
  EXPECT_NEAR(ColumnAdvance(m, 0.5), 0.2 * 500 * 16, 16);

  // A quarter turn moves a column step into the rows.
  PatternMapping turned = Straight(0);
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
  small.meshX = 237;
  small.meshY = -237;
  for (int shift : {0, 99, 198}) {
    small.shiftHorizontal = shift;
    small.shiftVertical = 198 - shift;
    small.Prepare();
    for (double xn = 0; xn < 1; xn += 0.013) {
      for (int dev : {-765, 0, 765}) {
        int v = 0, u = 0;
        small.Map(xn, 1 - xn, dev, v, u);
        ASSERT_GT(u, -64 * 37);
        ASSERT_LT(u, 64 * 37);
        ASSERT_GT(v, -64 * 23);
        ASSERT_LT(v, 64 * 23);
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tessaform
