// The engine's tables and parameter mappings against the reference values.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "corvane/tessaform/colour_correction.h"
#include "corvane/tessaform/engine_tables.h"
#include "corvane/tessaform/settings.h"
#include "corvane/workbench/engine_math.h"
#include "corvane/workbench/to_byte.h"

namespace corvane::tessaform {
namespace {

// The kernel's weights form a square of side 2·radius+1 stored row by row, so the centre sits at
// index radius·side+radius; for blur 50 that is radius 4, side 9, index 40.
TEST(BlurKernel, ReferenceKernelsAtBothEndsOfTheSlider) {
  struct Case {
    int blur, radius, centre, sum;
  };
  // At blur 0 the centre holds 291 of a sum of 295, leaving only 4 for the eight neighbours of the
  // 3×3 kernel; at blur 50 the centre weight is 128 of 1892, spread over 81 cells.
  for (const Case& c : {Case{0, 1, 291, 295}, Case{50, 4, 128, 1892}}) {
    SCOPED_TRACE(c.blur);
    const BlurKernel k = MakeBlurKernel(c.blur);
    EXPECT_EQ(k.radius, c.radius);
    const int side = 2 * c.radius + 1;
    ASSERT_EQ(static_cast<int>(k.weights.size()), side * side);
    EXPECT_EQ(k.weights[c.radius * side + c.radius], c.centre);
    EXPECT_EQ(k.weightSum, c.sum);
  }
}

TEST(BlurKernel, OuterRingHoldsWeightAndIsSymmetric) {
  for (int blur = 0; blur <= 50; ++blur) {
    SCOPED_TRACE(blur);
    const BlurKernel k = MakeBlurKernel(blur);
    const int side = 2 * k.radius + 1;
    int ring = 0;
    // The first side entries are the top row; a positive total there shows that the radius reaches
    // no further than the kernel's weighted cells.
    for (int j = 0; j < side; ++j) ring += k.weights[j];
    EXPECT_GT(ring, 0) << "the top row is the first with weight";
    // Comparing each entry with the one at side·side−1−i checks that the kernel matches itself
    // turned half a circle about its centre.
    for (int i = 0; i < side * side; ++i) EXPECT_EQ(k.weights[i], k.weights[side * side - 1 - i]);
  }
}

TEST(ReliefTable, LimiterFullRangeIsTheLinearRamp) {
  // First 100, second 0: d = 0, e = 1, so h = 2t - 1.
  std::uint8_t row[256];
  for (int v : {0, 1, 64, 128, 200, 255}) {
    SCOPED_TRACE(v);
    FillReliefRow(100, 0, v, row);
    for (int s = 0; s < 256; ++s) {
      // Column s maps to h, from −1 at s=0 to +1 at s=255.
      const double h = 2 * (s / 255.0) - 1;
      // The exponent falls as h rises: at s=0, h=−1 gives 1·1.7+1=2.7, which darkens; at s=255,
      // h=1 gives 1−0.8=0.2, which brightens; at s=128, h≈0.0039 gives about 0.997.
      const double power = h > 0 ? 1 - h * (0.1 * h + 0.7) : (-h) * (-h + 0.7) + 1;
      // The reference raises v/255 to that exponent and scales it back to the byte range before
      // truncating.
      const int expected = TruncateToByte(engine_math::Pow(v / 255.0, power) * 255);
      EXPECT_NEAR(row[s], expected, 1) << s;  // h computed in another order may differ in the last bit
    }
  }
}

// At first 100 and second 0, the middle column's exponent is close enough to 1 that truncation
// returns v itself for every v from 0 to 255.
TEST(ReliefTable, MiddleColumnIsTheIdentityAtTheResetLimiter) {
  std::uint8_t row[256];
  for (int v = 0; v < 256; ++v) {
    FillReliefRow(100, 0, v, row);
    ASSERT_EQ(row[128], v);
  }
}

TEST(ReliefTable, DarkerBelowAndBrighterAboveTheMiddleColumn) {
  std::uint8_t row[256];
  for (int v = 1; v < 255; v += 17) {
    // With the first value at 85, the middle column may drift by one from v, while the row still
    // rises from its left end, through the middle, to its right end.
    FillReliefRow(85, 0, v, row);
    EXPECT_LE(row[0], row[128]);
    EXPECT_GE(row[255], row[128]);
    EXPECT_LE(std::abs(row[128] - v), 1) << v;
  }
}

TEST(Curves, NeutralCurvesAndSCurveEnds) {
  std::uint8_t sCurve[256];
  // The S curve must pin 0 and 255 and never fall between them.
  FillSCurve(sCurve);
  EXPECT_EQ(sCurve[0], 0);
  EXPECT_EQ(sCurve[255], 255);
  for (int i = 1; i < 256; ++i) EXPECT_GE(sCurve[i], sCurve[i - 1]);

  std::uint8_t pattern[256];
  std::uint8_t image[256];
  // At 50 the pattern curve stays within one of the identity and equals the image curve whose
  // second argument is zero.
  FillPatternCurve(50, pattern);
  FillImageCurve(50, 0, image);
  for (int i = 0; i < 256; ++i) {
    EXPECT_LE(std::abs(pattern[i] - i), 1);
    EXPECT_EQ(pattern[i], image[i]);
  }
  FillImageCurve(50, 150, image);  // a full lift raises black to white
  EXPECT_EQ(image[0], 255);
  FillPatternCurve(100, pattern);  // exponent 0: everything white
  EXPECT_EQ(pattern[0], 255);
}

TEST(Mappings, SmoothingBoxPadStrengthAndSlopes) {
  struct Box {
    int smoothness;
    float scale;
    int radius;
  };
  // Up to 20 the radius equals the smoothness; beyond 20 each step adds 3, so 50 gives
  // 20+30·3=110. The scale multiplies the result: 5 at scale 8 gives 40, and 50 gives 880.
  for (const Box& b : {Box{19, 1.0f, 19}, Box{20, 1.0f, 20}, Box{50, 1.0f, 110}, Box{0, 1.0f, 0},
                       Box{5, 8.0f, 40}, Box{50, 8.0f, 880}}) {
    EXPECT_EQ(SmoothingRadius(b.smoothness, b.scale), b.radius) << b.smoothness << " " << b.scale;
  }
  // PadStrength keeps the sign and truncates the magnitude, so 0, 1 and −1 come back unchanged.
  EXPECT_EQ(PadStrength(0), 0);
  EXPECT_EQ(PadStrength(1), 1);
  EXPECT_EQ(PadStrength(-1), -1);
  EXPECT_EQ(PadStrength(5), 15);     // 5^1.7 = 15.43
  EXPECT_EQ(PadStrength(-25), -237);  // 25^1.7 = 237.9
  EXPECT_EQ(OpacitySlope(0), 100);
  EXPECT_EQ(OpacitySlope(19), 24);
  EXPECT_EQ(OpacitySlope(20), 20);
  EXPECT_EQ(OpacitySlope(40), 4);
}

TEST(Settings, ControlEncodingsDecode) {
  // A range keeps its first value in the low 9 bits and its second above them; a pad keeps x in
  // the low 7 bits and y above them.
  EXPECT_EQ(DecodeRange((10 << 9) | 50).first, 50);
  EXPECT_EQ(DecodeRange((10 << 9) | 50).second, 10);
  EXPECT_EQ(DecodePad((36 << 7) | 32).x, 32);
  EXPECT_EQ(DecodePad((36 << 7) | 32).y, 36);
  // A colour holds its mode in the top byte and blue, green and red in the next three bytes down,
  // so red is the lowest byte.
  const ColourValue c = DecodeColour(static_cast<std::int32_t>(0x03CBD9E3u));
  EXPECT_EQ(c.mode, 3);
  EXPECT_EQ(c.red, 0xE3);
  EXPECT_EQ(c.green, 0xD9);
  EXPECT_EQ(c.blue, 0xCB);
}

TEST(ColourCorrection, NeutralSettingsChangeFewColoursAndOnlySlightly) {
  std::uint8_t curve[256];
  FillImageCurve(50, 0, curve);
  ColourCorrection correction;
  // Hue, saturation and brightness all at 50, with the matching image curve, should leave colours
  // nearly as they are.
  correction.Configure(50, 50, 50, curve);
  int changed = 0;
  int worst = 0;
  // Steps of 3, 5 and 7 sample 86·52·37 colours instead of all 16.7 million.
  for (int r = 0; r < 256; r += 3) {
    for (int g = 0; g < 256; g += 5) {
      for (int b = 0; b < 256; b += 7) {
        const Rgb out = correction.Apply(r, g, b);
        const int d = std::max({std::abs(out.r - r), std::abs(out.g - g), std::abs(out.b - b)});
        worst = std::max(worst, d);
        changed += d != 0;
      }
    }
  }
  EXPECT_LE(worst, 3);
  // The count of changed colours goes into the test report and is not asserted.
  RecordProperty("neutral_changed", changed);
  // Greys pass through exactly, so an untouched grey image stays grey.
  for (int v = 0; v < 256; ++v) {
    const Rgb out = correction.Apply(v, v, v);
    // A grey comes out as the curve's value on every channel, so it stays grey even where the
    // curve moves it.
    EXPECT_EQ(out.r, curve[v]);
    EXPECT_EQ(out.g, curve[v]);
    EXPECT_EQ(out.b, curve[v]);
  }
}

TEST(ColourCorrection, HueShiftWrapsAroundTheCircle) {
  std::uint8_t curve[256];
  FillPatternCurve(50, curve);
  // Both ends of the slider turn the hue by half the circle (-768 and +768).
  ColourCorrection full;
  full.Configure(100, 50, 50, curve);
  ColourCorrection none;
  none.Configure(0, 50, 50, curve);
  // Six reds and four greens are tried at blue 200; turns of −768 and +768 differ by a whole
  // circle, so both must give identical bytes.
  for (int r = 0; r < 256; r += 51) {
    for (int g = 0; g < 256; g += 85) {
      const Rgb a = full.Apply(r, g, 200);
      const Rgb b = none.Apply(r, g, 200);
      EXPECT_EQ(a.r, b.r);
      EXPECT_EQ(a.g, b.g);
      EXPECT_EQ(a.b, b.b);
    }
  }
  // A circle is 1536 hue units, so +506 is just short of a third, which carries pure red most of
  // the way to green.
  ColourCorrection third;
  third.Configure(83, 50, 50, curve);  // +506: red turns nearly green
  const Rgb red = third.Apply(255, 0, 0);
  EXPECT_GT(red.g, 200);
  EXPECT_LT(red.r, 60);
}

}  // namespace
}  // namespace corvane::tessaform

namespace corvane::tessaform {
namespace {

// Every one of the 16.7 million colours is compared; ASSERT stops at the first mismatch, so the
// message names a single colour.
TEST(ColourCorrection, FastConversionEqualsTheReferenceForEveryColour) {
  for (int r = 0; r < 256; ++r) {
    for (int g = 0; g < 256; ++g) {
      for (int b = 0; b < 256; ++b) {
        const Hsv fast = FastRgbToHsv(r, g, b);
        const Hsv reference = RgbToHsv(r, g, b);
        ASSERT_TRUE(fast.h == reference.h && fast.s == reference.s && fast.v == reference.v) << r << "," << g << "," << b;
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tessaform

namespace corvane::tessaform {
namespace {

TEST(ColourCorrection, FastBackConversionEqualsTheReference) {
  for (int h = 0; h < 1536; ++h) {
    for (int s = 0; s < 256; ++s) {
      // Every seventh hue checks all 256 values of v; the other hues check every seventeenth
      // value, 0 to 255 in 16 values, which keeps the 1536·256 loop affordable.
      for (int v = 0; v < 256; v += (h % 7 == 0 ? 1 : 17)) {
        const Rgb fast = FastHsvToRgb(h, s, v);
        const Rgb reference = HsvToRgb(h, s, v);
        ASSERT_TRUE(fast.r == reference.r && fast.g == reference.g && fast.b == reference.b) << h << "," << s << "," << v;
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tessaform

namespace corvane::tessaform {
namespace {

// Four pixels corrected side by side give the one-at-a-time colours: every
// colour under a strong hue turn, and every fifth red under other settings,
// in rows of 3 and 4 bytes a pixel, groups of 1 to 4 pixels.
TEST(ColourCorrection, FourAtATimeEqualsOneAtATime) {
  struct Case {
    int hue, saturation, brightness, bytesPerPixel, redStep;
  };
  const Case cases[] = {{83, 50, 50, 3, 1}, {0, 100, 20, 4, 5}, {50, 50, 50, 3, 5}, {17, 0, 100, 4, 5}, {100, 73, 0, 3, 5}};
  for (const Case& c : cases) {
    std::uint8_t curve[256];
    FillImageCurve(c.brightness, 0, curve);
    ColourCorrection correction;
    correction.Configure(c.hue, c.saturation, c.brightness, curve);
    const int bpp = c.bytesPerPixel;
    // The row holds 256 pixels; bytes the loop below never writes keep the value 7, so a 4-byte
    // pixel's fourth byte stays 7.
    std::vector<std::uint8_t> row(256 * static_cast<std::size_t>(bpp), 7);
    for (int r = 0; r < 256; r += c.redStep) {
      for (int g = 0; g < 256; ++g) {
        for (int b = 0; b < 256; ++b) {
          // Column b holds blue b, so each row carries every blue value for one red and one green.
          std::uint8_t* p = row.data() + b * bpp;
          p[0] = static_cast<std::uint8_t>(r);
          p[1] = static_cast<std::uint8_t>(g);
          p[2] = static_cast<std::uint8_t>(b);
        }
        // The group size cycles through 1 to 4 as red and green change; a size of 3 gives 85 full
        // groups and a last group of one pixel.
        const int groupSize = 1 + (r + g) % 4;
        for (int first = 0; first < 256; first += groupSize) {
          // Shortens the last group; for example, size 3 starting at 255 leaves a count of 1.
          const int count = std::min(groupSize, 256 - first);
          // Zeroed so that entries past count have a known value.
          std::uint32_t colours[4] = {};
          correction.ComputeFour(row.data() + first * bpp, bpp, count, colours);
          for (int i = 0; i < count; ++i) {
            // The packed result for pixel i of the group must equal the one-at-a-time correction
            // of the colour at column first+i.
            ASSERT_EQ(colours[i], correction.ApplyPacked(r, g, first + i))
                << r << "," << g << "," << first + i << " hue " << c.hue << " saturation " << c.saturation;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::tessaform
