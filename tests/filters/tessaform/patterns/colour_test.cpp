#include <gtest/gtest.h>

#include "corvane/tessaform/patterns/hsv.h"
#include "corvane/tessaform/patterns/pattern_image.h"

namespace corvane::tessaform {
namespace {

struct HsvCase {
  int r, g, b;
  int h, s, v;
};

TEST(Hsv, ConvertsBothWaysWithIntegerTruncation) {
  const HsvCase cases[] = {
      {255, 0, 0, 0, 255, 255},       {0, 255, 0, 512, 255, 255}, {0, 0, 255, 1024, 255, 255},
      {255, 0, 255, 1281, 255, 255},  // negative hue wraps by 1536
      {200, 100, 50, 85, 191, 200},   {128, 128, 128, 0, 0, 128}, {0, 0, 0, 0, 0, 0},
  };
  for (const HsvCase& c : cases) {
    const Hsv hsv = RgbToHsv(c.r, c.g, c.b);
    EXPECT_EQ(hsv.h, c.h) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(hsv.s, c.s) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(hsv.v, c.v) << c.r << "," << c.g << "," << c.b;
  }
  const Rgb back = HsvToRgb(85, 191, 200);
  EXPECT_EQ(back.r, 200);
  EXPECT_EQ(back.g, 100);
  EXPECT_EQ(back.b, 50);
  const Rgb red = HsvToRgb(0, 255, 255);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.b, 0);
}

TEST(Statistics, TrackHueAgainstTheStoredByteAndKeepReservedBytes) {
  // Hues 1281, 0 and 85: the maximum compares each hue with the byte stored
  // so far (1281 is kept as 1, then 85 beats it); the mean 455 is stored as 199.
  const std::uint8_t pixels[] = {255, 0, 255, 0, 0, 0, 200, 100, 50};
  const PixelSource source{pixels, 3, 1, 3, 9};
  const ColourStatistics expected = {255, 100, 255, 0, 255, 85, 255, 0, 151, 33, 101, 0,
                                     151, 199, 148, 0, 0,   0,  0,   255, 0, 0,  0,   255};
  EXPECT_EQ(ComputeStatistics(source), expected);
}

TEST(Statistics, HonourStrideAndFourBytePixels) {
  // Two rows of one RGBA pixel with padding; alpha and padding must not count.
  const std::uint8_t pixels[] = {10, 20, 30, 255, 99, 99, 50, 60, 70, 0, 99, 99};
  const PixelSource source{pixels, 1, 2, 4, 6};
  const ColourStatistics stats = ComputeStatistics(source);
  EXPECT_EQ(stats[0], 50);
  EXPECT_EQ(stats[8], 30);
  EXPECT_EQ(stats[16], 10);
  EXPECT_EQ(stats[10], 50);
}

TEST(Sampling, BilinearWeightsWrapAndFlatDefault) {
  // 2 by 2 pattern; red channel 0, 64 / 128, 192.
  const std::uint8_t pixels[] = {0, 0, 0, 64, 0, 0, 128, 0, 0, 192, 0, 0};
  const PixelSource source{pixels, 2, 2, 3, 6};
  struct Case {
    int row64, column64, red;
  };
  const Case cases[] = {
      {0, 0, 0},         {0, 32, 32},        {32, 0, 64},  {32, 32, 96},
      {0, 96, 32},       // half way from the last column back to the first
      {64 * 2, 64, 64},  // wraps to row 0
      {-64, 0, 128},     // negative positions wrap too
  };
  for (const Case& c : cases) {
    std::uint8_t rgb[3];
    SampleBilinear(source, c.row64, c.column64, rgb);
    EXPECT_EQ(rgb[0], c.red) << c.row64 << "," << c.column64;
  }
  std::uint8_t flat[3];
  SampleBilinear(PixelSource{}, 100, 100, flat);
  EXPECT_EQ(flat[0], 128);
  EXPECT_EQ(flat[1], 64);
  EXPECT_EQ(flat[2], 64);
}

}  // namespace
}  // namespace corvane::tessaform
