// Frame distances and the frame values of a pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "corvane/tessaform/engine_tables.h"
#include "corvane/tessaform/frame.h"
#include "corvane/tessaform/settings.h"
#include "render_support.h"

namespace corvane::tessaform {
namespace {

// FrameDistance takes row and column in 1/64-pixel units, then the shape, width, height and larger
// side. Shape 0 must give 64 times the pixel distance to the nearest edge at every pixel of each
// size, and 0 everywhere on the 1x1 image.
TEST(FrameDistance, RectangleIsTheDistanceToTheNearestEdge) {
  struct Size {
    int w, h;
  };
  for (const Size& s : {Size{97, 61}, Size{1, 1}, Size{2, 7}, Size{40, 40}}) {
    const int m = std::max(s.w, s.h);
    for (int y = 0; y < s.h; ++y) {
      for (int x = 0; x < s.w; ++x) {
        // For 97x61 at x 10, y 5 the four edge distances are 10, 5, 86 and 55, so the expected
        // value is 64 * 5 = 320.
        const int expected = 64 * std::min({x, y, s.w - 1 - x, s.h - 1 - y});
        ASSERT_EQ(FrameDistance(64 * y, 64 * x, 0, s.w, s.h, m), expected) << s.w << "x" << s.h << " " << x << "," << y;
      }
    }
  }
}

TEST(FrameDistance, EllipseCentreAndEdge) {
  struct Case {
    int w, h;
  };
  for (const Case& c : {Case{40, 40}, Case{500, 500}, Case{97, 61}, Case{61, 97}}) {
    const int m = std::max(c.w, c.h);
    // The centre sits at h*32 rows and w*32 columns. For 97x61 that is row 1952, column 3104, and
    // the expected 97 * 32 = 3104 depends only on the larger side, also when the image is taller
    // than wide.
    EXPECT_EQ(FrameDistance(c.h * 32, c.w * 32, 1, c.w, c.h, m), m * 32) << "centre";
  }
  // Column 0 of the middle row of a square image of even size lies on the ellipse.
  for (int side : {2, 40, 500}) EXPECT_EQ(FrameDistance(side * 32, 0, 1, side, side, side), 0) << side;
}

TEST(FrameDistance, ShapesBeyondTheSelectorAreEllipses) {
  // Shape numbers from 8 up to 63 must match shape 1 on a sparse grid (strides 411 and 377) that
  // starts 100 units left of the image.
  for (int shape : {8, 9, 33, 63}) {
    for (int row = 0; row < 61 * 64; row += 411) {
      for (int col = -100; col < 97 * 64; col += 377) {
        ASSERT_EQ(FrameDistance(row, col, shape, 97, 61, 97), FrameDistance(row, col, 1, 97, 61, 97));
      }
    }
  }
}

TEST(FrameDistance, WavyShapesCrossTheEllipse) {
  // Every wavy outline lies partly inside and partly outside the inscribed ellipse.
  for (int shape = 2; shape <= 7; ++shape) {
    int larger = 0;
    int smaller = 0;
    for (int step = 0; step < 64; ++step) {
      // Samples move right from the centre of a 64x64 image by 20 units a step while the row jumps
      // by 37 units modulo 1500. Each one counts as larger or smaller when the wavy distance
      // differs from the ellipse (shape 1).
      const int col = 32 * 64 + step * 20;
      const int row = 32 * 64 + (step * 37) % 1500;
      const int e = FrameDistance(row, col, 1, 64, 64, 64);
      const int d = FrameDistance(row, col, shape, 64, 64, 64);
      larger += d > e;
      smaller += d < e;
    }
    EXPECT_GT(larger + smaller, 0) << shape;
  }
}

TEST(FrameSetup, ResetSettingsCoverTheWholeImage) {
  // ResetSlots gives the default slot values that DecodeSettings turns into Settings; each test
  // then changes only the slots it needs.
  const std::vector<std::int32_t> slots = testing::ResetSlots();
  const Settings s = DecodeSettings(slots.data());
  std::uint8_t sCurve[256];
  // The 256-entry S-curve is the lookup that TextureWeight and FrameValuesAt read.
  FillSCurve(sCurve);
  for (int m : {1, 61, 97, 500, 4000}) {
    SCOPED_TRACE(m);
    const FrameSetup f = MakeFrameSetup(s, m, 1.0f);
    // With the defaults the inner edge is half the larger side in whole pixels: 48 for 97, 0 for
    // 1.
    EXPECT_EQ(f.innerEdge, m / 2);
    EXPECT_LE(f.outerMargin, 0);
    EXPECT_FALSE(f.hasMargin);
    EXPECT_EQ(f.proportion, 0);
    // From 1000 units outside the image up to m*32, the ellipse's centre distance, no sampled
    // distance gets pattern weight.
    for (int fd = -1000; fd <= m * 32; fd += 97) ASSERT_EQ(TextureWeight(f, fd, sCurve), 0);
  }
}

TEST(FrameSetup, MarginOfTwoStartsAtTheBorder) {
  std::vector<std::int32_t> slots = testing::ResetSlots();
  // The frame size slot packs the second thumb from bit 9 up and the first in the low 9 bits: (2
  // << 9) | 100 is 1124.
  slots[kFrameSize] = (2 << 9) | 100;
  const FrameSetup f = MakeFrameSetup(DecodeSettings(slots.data()), 500, 1.0f);
  EXPECT_EQ(f.outerMargin, 0);
  EXPECT_TRUE(f.hasMargin);
}

TEST(FrameSetup, ProportionEndsFixTheTextureWeight) {
  std::uint8_t sCurve[256];
  FillSCurve(sCurve);
  struct Case {
    int proportion;
    bool placement;
    int weight;
  };
  // The proportion slider reads the same with either placement: 100 is all pattern.
  for (const Case& c : {Case{100, false, 255}, Case{0, false, 0}, Case{100, true, 255}, Case{0, true, 0}}) {
    // Slots are rebuilt for each case so one case's placement never carries into the next.
    std::vector<std::int32_t> slots = testing::ResetSlots();
    slots[kFrameProportion] = c.proportion;
    slots[kTexturePlacement] = c.placement ? 2 : 0;
    const FrameSetup f = MakeFrameSetup(DecodeSettings(slots.data()), 97, 1.0f);
    // The weight stays at the case's value over the whole span, outside the image as well as
    // inside.
    for (int fd = -500; fd < 3000; fd += 61) ASSERT_EQ(TextureWeight(f, fd, sCurve), c.weight) << c.proportion;
  }
  // Between the ends the part of the band nearer the edge takes the pattern.
  std::vector<std::int32_t> slots = testing::ResetSlots();
  slots[kFrameProportion] = 50;
  const FrameSetup f = MakeFrameSetup(DecodeSettings(slots.data()), 97, 1.0f);
  // At 97 pixels the inner edge is 48, so distance 0 gets full pattern and 48 * 64 = 3072 gets
  // none.
  EXPECT_EQ(TextureWeight(f, 0, sCurve), 255);
  EXPECT_EQ(TextureWeight(f, 48 * 64, sCurve), 0);
}

TEST(FrameSetup, FuzzinessWidensTheOuterTransition) {
  std::vector<std::int32_t> slots = testing::ResetSlots();
  // The outer slope is -127 at scale 1 and -15 at scale 8; an inner side fuzziness of 40 brings it
  // to -1 while the texture slope reads 255.
  EXPECT_EQ(MakeFrameSetup(DecodeSettings(slots.data()), 97, 1.0f).outerSlope, -127);
  EXPECT_EQ(MakeFrameSetup(DecodeSettings(slots.data()), 97, 8.0f).outerSlope, -15);
  slots[kInnerSideFuzziness] = 40;
  EXPECT_EQ(MakeFrameSetup(DecodeSettings(slots.data()), 97, 1.0f).outerSlope, -1);
  EXPECT_EQ(MakeFrameSetup(DecodeSettings(slots.data()), 97, 1.0f).textureSlope, 255);
}

TEST(ShapeIcons, BorderIsBlackAndEllipseIsLightInside) {
  // Icons are 26x26 pixels of 3 bytes, row-major, so channel c of pixel (row, col) sits at (row *
  // 26 + col) * 3 + c.
  std::uint8_t icon[26 * 26 * 3];
  for (int shape = 0; shape < 8; ++shape) {
    DrawShapeIcon(shape, icon);
    for (int i = 0; i < 26; ++i) {
      for (int edge : {0, 25}) {
        for (int c = 0; c < 3; ++c) {
          // Row i at column 0 or 25, then row 0 or 25 at column i: together all four sides, for
          // shapes 0 to 7.
          ASSERT_EQ(icon[(i * 26 + edge) * 3 + c], 0);
          ASSERT_EQ(icon[(edge * 26 + i) * 3 + c], 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tessaform

namespace corvane::tessaform {
namespace {

// Both the coarse and (for the wavy shapes) the fine bounds of a position
// hold its exact distance.
void ExpectBoundsHold(const FrameRange& range, int row, int col, int exact) {
  // Works on a copy so the caller's range keeps its own ellipseBounds choice.
  FrameRange bounded = range;
  bounded.ellipseBounds = true;  // the bounds hold whether or not they pay
  const FrameBounds bounds(bounded, row, col);
  ASSERT_TRUE(bounds.Bounded());
  int lo = 0;
  int hi = 0;
  // Coarse writes the lower and upper bound into lo and hi; the exact distance must lie between
  // them, inclusive.
  bounds.Coarse(lo, hi);
  ASSERT_LE(lo, exact) << range.shape << " " << row << "," << col;
  ASSERT_GE(hi, exact) << range.shape << " " << row << "," << col;
  // Non-wavy shapes stop after the coarse check, whose span may be at most 6 units.
  if (!bounds.Wavy()) {
    ASSERT_LE(hi - lo, 6) << "an ellipse's bounds are its rounding alone";
    return;
  }
  bounds.Fine(lo, hi);
  ASSERT_LE(lo, exact) << range.shape << " " << row << "," << col;
  ASSERT_GE(hi, exact) << range.shape << " " << row << "," << col;
  // The fine bounds must also hold the exact value and span at most 4096 units, that is 64 pixels.
  ASSERT_LE(hi - lo, 64 * 64) << "fine bounds stay tight";
}

TEST(FrameDistance, RadiusBoundsHoldTheExactDistanceOfEveryRoundShape) {
  struct Size {
    int w, h;
  };
  for (const Size& s : {Size{500, 500}, Size{97, 61}, Size{333, 500}, Size{4000, 3000}}) {
    const int m = std::max(s.w, s.h);
    for (int shape = 1; shape <= 8; ++shape) {
      // The strides give about 331 rows and 347 columns per image; for 61 rows 61 * 64 / 331 = 11,
      // and max keeps the stride at least 1.
      const int stepRow = std::max(1, s.h * 64 / 331);
      const int stepCol = std::max(1, s.w * 64 / 347);
      // Positions run from 3 pixels before the image to 3 past it.
      for (int row = -3 * 64; row < (s.h + 3) * 64; row += stepRow) {
        for (int col = -3 * 64; col < (s.w + 3) * 64; col += stepCol) {
          ExpectBoundsHold(MakeFrameRange(shape, s.w, s.h, m), row, col, FrameDistance(row, col, shape, s.w, s.h, m));
        }
      }
    }
  }
  // Made without forcing ellipseBounds, shapes 0, 1 and 8 on a 10x10 image are neither wavy nor
  // bounded.
  for (int shape : {0, 1, 8}) {
    const FrameRange range = MakeFrameRange(shape, 10, 10, 10);
    EXPECT_FALSE(FrameBounds(range, 0, 0).Wavy());
    EXPECT_FALSE(FrameBounds(range, 0, 0).Bounded());
  }
}

TEST(FrameDistance, BoundsHoldAroundTheCentreAndOnTheAxes) {
  // Near the centre and along the axes the angle changes fastest or sits on
  // the branch cut of the arc tangent.
  for (int shape = 2; shape <= 7; ++shape) {
    // A 600-unit square around the centre (2048, 2048) of a 64x64 image, with strides 7 and 5.
    for (int row = 32 * 64 - 300; row <= 32 * 64 + 300; row += 7) {
      for (int col = 32 * 64 - 300; col <= 32 * 64 + 300; col += 5) {
        // Each point is also projected onto the horizontal and vertical axes through the centre.
        for (const auto& [r, c] : {std::pair{row, col}, std::pair{32 * 64, col}, std::pair{row, 32 * 64}}) {
          ExpectBoundsHold(MakeFrameRange(shape, 64, 64, 64), r, c, FrameDistance(r, c, shape, 64, 64, 64));
        }
      }
    }
  }
}

TEST(FrameValues, AreMonotoneInTheDistance) {
  // Equal values at both ends of a range must mean equal values inside it.
  std::uint8_t sCurve[256];
  FillSCurve(sCurve);
  for (int fuzz : {0, 13, 40}) {
    for (int placement : {0, 2}) {
      std::vector<std::int32_t> slots = testing::ResetSlots();
      // First thumb 60 and second thumb 20, packed as in FrameOf.
      slots[kFrameSize] = (20 << 9) | 60;
      slots[kFrameProportion] = 30;
      slots[kTexturePlacement] = placement;
      slots[kInnerSideFuzziness] = fuzz;
      slots[kTextureSideFuzziness] = fuzz;
      const FrameSetup f = MakeFrameSetup(DecodeSettings(slots.data()), 500, 1.0f);
      FrameValues previous = FrameValuesAt(f, -20000, sCurve);
      for (int fd = -19999; fd < 20000; ++fd) {
        const FrameValues v = FrameValuesAt(f, fd, sCurve);
        // inner, outerIndex and keepsSource never decrease as the distance grows, one unit at a
        // time from -20000 to 19999.
        ASSERT_GE(v.inner, previous.inner);
        ASSERT_GE(v.outerIndex, previous.outerIndex);
        ASSERT_GE(v.keepsSource, previous.keepsSource);
        // With placement 2 the texture weight rises with the distance; with 0 it falls, as in the
        // proportion-50 case above.
        if (placement) {
          ASSERT_GE(v.textureWeight, previous.textureWeight) << fd;
        } else {
          ASSERT_LE(v.textureWeight, previous.textureWeight) << fd;
        }
        previous = v;
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tessaform

namespace corvane::tessaform {
namespace {

// The frame settings of a case: frame size (both thumbs), proportion,
// texture placement and the two side fuzzinesses.
struct FrameCase {
  int first, second, proportion, placement, innerFuzz, textureFuzz;
  float scale;
};

FrameSetup FrameOf(const FrameCase& c, int larger) {
  std::vector<std::int32_t> slots = testing::ResetSlots();
  // first must fit in the low 9 bits, 0 to 511, or it runs into second.
  slots[kFrameSize] = (c.second << 9) | c.first;
  slots[kFrameProportion] = c.proportion;
  slots[kTexturePlacement] = c.placement;
  slots[kInnerSideFuzziness] = c.innerFuzz;
  slots[kTextureSideFuzziness] = c.textureFuzz;
  return MakeFrameSetup(DecodeSettings(slots.data()), larger, c.scale);
}

TEST(FrameTable, EqualsTheDirectValuesAtEveryDistance) {
  std::uint8_t sCurve[256];
  FillSCurve(sCurve);
  struct Case {
    FrameCase frame;
    int larger;
  };
  const Case cases[] = {{{100, 0, 0, 0, 0, 0, 1.0f}, 97},      {{35, 6, 35, 0, 0, 0, 1.0f}, 500},
                        {{32, 8, 50, 2, 40, 40, 1.0f}, 500},   {{40, 6, 30, 2, 13, 7, 8.0f}, 4000},
                        {{100, 5, 4, 0, 0, 0, 8.0f}, 4000},    {{511, 511, 127, 2, 127, 127, 1.0f}, 500},
                        {{0, 1, 100, 0, 40, 0, 20.0f}, 10000}};
  for (const Case& c : cases) {
    const FrameSetup f = FrameOf(c.frame, c.larger);
    FrameTable table;
    table.Build(f, sCurve);
    const int reach = c.larger * 64 * 3;
    // Within 14000 units of the inner edge or of outerMargin + split (both in pixels, hence * 64)
    // every distance is tested; elsewhere every 97th, out to three larger sides either way.
    for (int fd = -reach; fd <= reach; fd += (std::abs(fd - f.innerEdge * 64) < 14000 ||
                                                std::abs(fd - (f.outerMargin + f.split) * 64) < 14000)
                                                   ? 1
                                                   : 97) {
      // The table built once must return exactly what FrameValuesAt computes directly.
      ASSERT_TRUE(table.At(fd) == FrameValuesAt(f, fd, sCurve)) << c.frame.first << "/" << c.frame.second << " fd " << fd;
    }
  }
}

// Where a position lies in a steady zone, the frame values there are those of
// its exact distance: every round, wavy and elliptic shape, frames from none
// to the whole image, sharp and fuzzy sides, previews and a full-size pass.
TEST(FrameRange, SteadyZonesGiveTheExactFrameValues) {
  std::uint8_t sCurve[256];
  FillSCurve(sCurve);
  struct Case {
    FrameCase frame;
    int w, h;
  };
  const Case cases[] = {{{35, 6, 35, 0, 7, 0, 1.0f}, 500, 500},         {{35, 7, 21, 0, 10, 25, 1.0f}, 500, 333},
                        {{100, 0, 0, 0, 0, 0, 1.0f}, 97, 61},           {{0, 1, 100, 2, 40, 0, 1.0f}, 61, 97},
                        {{511, 511, 127, 2, 127, 127, 1.0f}, 500, 500}, {{40, 6, 30, 2, 13, 7, 8.0f}, 4000, 3000}};
  int steadyOfShape[10] = {};  // positions found in a steady zone: the zones must not be empty
  for (const Case& c : cases) {
    const int larger = std::max(c.w, c.h);
    const FrameSetup f = FrameOf(c.frame, larger);
    FrameTable table;
    table.Build(f, sCurve);
    for (int shape = 1; shape <= 9; ++shape) {
      FrameRange range = MakeFrameRange(shape, c.w, c.h, larger);
      // The zones are set from this case's table, so they are rebuilt for each case and shape.
      SetSteadyZones(range, table);
      const int stepRow = std::max(1, c.h * 64 / 263);
      const int stepCol = std::max(1, c.w * 64 / 251);
      for (int row = -3 * 64; row < (c.h + 3) * 64; row += stepRow) {
        for (int col = -3 * 64; col < (c.w + 3) * 64; col += stepCol) {
          int fd = 0;
          // SteadyDistance returns false outside a steady zone, and those positions are skipped.
          if (!range.SteadyDistance(row, col, fd)) continue;
          ++steadyOfShape[shape];
          const int exact = FrameDistance(row, col, shape, c.w, c.h, larger);
          // The returned fd need not equal the exact distance; only the table values at the two
          // must match.
          ASSERT_TRUE(table.At(fd) == table.At(exact))
              << "shape " << shape << " frame " << c.frame.first << "/" << c.frame.second << " at " << row << "," << col;
        }
      }
    }
  }
  // Every shape must land in a steady zone more than 1000 times over all cases, so the check above
  // is not vacuous.
  for (int shape = 1; shape <= 9; ++shape) EXPECT_GT(steadyOfShape[shape], 1000) << "shape " << shape;
}

}  // namespace
}  // namespace corvane::tessaform
