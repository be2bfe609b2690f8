/*
 * Tests the render constants derived from the slots, the progressive shade table, and whole
 * renders through the fixture's Render. The constant tests start from DefaultSlots, change one
 * field, call ComputeRenderConstants and check the derived values. This covers slider fractions,
 * fuzziness, the packed level and colour fields, intensity folding and toggles. The render tests
 * check properties rather than hashes: a flat relief shaded at one level, shapes beyond the
 * catalogue, the opacity cut, mask blending, row strides, tiny images, and one engine reused
 * across passes of different sizes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "corvane/crestmark/render_constants.h"
#include "corvane/workbench/soft_limit.h"
#include "render_fixture.h"
#include "shade_table.h"

namespace corvane::crestmark {
namespace {

using testing::DefaultSlots;
using testing::Image;
using testing::MakeTestImage;
using testing::Render;

// Prints 16 significant digits, so a value can be compared without depending on the 17th digit,
// where the cos and sin results differ.
std::string SixteenDigits(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.16g", v);
  return text;
}

TEST(RenderConstants, DefaultSlots) {
  const std::vector<std::int32_t> slots = DefaultSlots();
  // With a 500 x 400 image, maxdim is the wider side, 500, and step is its reciprocal.
  const RenderConstants c = ComputeRenderConstants(slots.data(), 500, 400);
  EXPECT_EQ(c.maxdim, 500);
  EXPECT_EQ(c.step, 1.0 / 500);
  EXPECT_EQ(c.tilt, 0.0);
  for (int k = 0; k < kLayerCount; ++k) {
    EXPECT_EQ(c.layers[k].frequency, 10.835) << k;
    EXPECT_EQ(c.offset[k], 0.23076923076923078) << k;
    EXPECT_EQ(c.layers[k].intensity, 1.0) << k;
  }
  // The light values are given to 16 significant digits; cos and sin differ in the 17th.
  EXPECT_EQ(SixteenDigits(c.lightX), "-0.3111269837220809");
  EXPECT_EQ(SixteenDigits(c.lightY), "-0.3111269837220809");
  // Each layer gets its own seed; the shape tests show that seeds change the noise shapes, so the
  // three layers do not repeat one another.
  EXPECT_EQ(c.layers[0].seed, 0);
  EXPECT_EQ(c.layers[1].seed, 12345);
  EXPECT_EQ(c.layers[2].seed, 54321);

  // Without tilt the view is seen from straight above.
  for (double y : {-0.002, 0.0, 0.37, 1.0}) {
    // With zero tilt the perspective factors are all 1 and the coordinates are swapped: a takes y
    // and b takes the x of 0.25.
    const Perspective m = PerspectiveMap(0.25, y, c.tilt);
    EXPECT_EQ(m.P, 1.0);
    EXPECT_EQ(m.Q, 1.0);
    EXPECT_EQ(m.R, 1.0);
    EXPECT_DOUBLE_EQ(m.a, y);
    EXPECT_DOUBLE_EQ(m.b, 0.25);
  }
}

TEST(RenderConstants, SliderFractionAndRanges) {
  const struct {
    int v;
    double f;
  } fractions[] = {{0, 0},          {5, 5},        {6, 6.25},    {-6, -6.25},         {12, 12.5},  {14, 14.745},
                   {-17, -16.666},  {19, 18.75},   {29, 29.49},  {33, 33.333333333},  {-36, -35.255}, {38, 37.5},
                   {44, 43.75},     {-44, -43.75}, {45, 45},     {50, 50}};
  // Exact equality, so SliderFraction must yield these doubles exactly. Negative inputs mirror
  // positive ones: 6 gives 6.25 and -6 gives -6.25; 44 and -44 give plus and minus 43.75.
  for (const auto& f : fractions) EXPECT_EQ(SliderFraction(f.v), f.f) << f.v;

  // Fuzziness: 20 neutral, 40 sharpest, 0 softest; the levels' two fields.
  std::vector<std::int32_t> slots = DefaultSlots();
  const struct {
    int slider, fuzz;
  } fuzz[] = {{20, 20}, {40, 4}, {0, 100}, {19, 24}, {25, 16}};
  for (const auto& f : fuzz) {
    slots[kOpacityHighFuzziness] = f.slider;
    slots[kOpacityLowFuzziness] = f.slider;
    const RenderConstants c = ComputeRenderConstants(slots.data(), 10, 10);
    EXPECT_EQ(c.fuzzHigh, f.fuzz) << f.slider;
    EXPECT_EQ(c.fuzzLow, f.fuzz) << f.slider;
  }
  // The upper level sits in the low bits and the lower level from bit 9 up, so 87 | (31 << 9)
  // unpacks to 87 and 31. The colour bytes come out low byte first: 0x56, 0x34, 0x12. With 3 in
  // the bits above the colour, backgroundAlpha is 0, the mode the opacity test uses as
  // transparent.
  slots[kOpacityLevels] = 87 | (31 << 9);
  slots[kBackgroundColor] = 0x3123456;
  const RenderConstants c = ComputeRenderConstants(slots.data(), 10, 10);
  EXPECT_EQ(c.upperLevel, 87);
  EXPECT_EQ(c.lowerLevel, 31);
  EXPECT_EQ(c.background[0], 0x56);
  EXPECT_EQ(c.background[1], 0x34);
  EXPECT_EQ(c.background[2], 0x12);
  EXPECT_EQ(c.backgroundAlpha, 0);
}

TEST(RenderConstants, IntensityRisesToOneAndAHalfThenFolds) {
  std::vector<std::int32_t> slots = DefaultSlots();
  const struct {
    int slider;
    double intensity;
  } cases[] = {{0, 0.0}, {25, 0.5}, {75, 1.5}, {100, 1.0}};
  for (const auto& c : cases) {
    slots[kLayer1Intensity] = c.slider;
    EXPECT_DOUBLE_EQ(ComputeRenderConstants(slots.data(), 8, 8).layers[0].intensity, c.intensity) << c.slider;
  }
  // Visibility 0 forces intensity 0 whatever the slider says.
  slots[kLayer1Intensity] = 60;
  slots[kLayer1Visibility] = 0;
  EXPECT_EQ(ComputeRenderConstants(slots.data(), 8, 8).layers[0].intensity, 0.0);
}

// Any non-zero toggle value is on.
TEST(RenderConstants, TogglesActOnAnyNonZeroValue) {
  for (int value : {1, 2, 3, 15}) {
    std::vector<std::int32_t> slots = DefaultSlots();
    slots[kLayer1Gap] = slots[kLayer2Gap] = slots[kLayer3Gap] = value;
    slots[kLayer1Convexity] = slots[kLayer2Convexity] = slots[kLayer3Convexity] = value;
    slots[kLayer1Visibility] = slots[kLayer2Visibility] = slots[kLayer3Visibility] = value;
    // Gap, convexity and visibility are all set to the same value; every value from 1 to 15 must
    // give each layer gap 1, sign -1 and full intensity.
    const RenderConstants c = ComputeRenderConstants(slots.data(), 8, 8);
    for (int k = 0; k < kLayerCount; ++k) {
      EXPECT_EQ(c.layers[k].gap, 1) << value;
      EXPECT_EQ(c.sign[k], -1.0) << value;
      EXPECT_EQ(c.layers[k].intensity, 1.0) << value;
    }
  }
}

TEST(ShadeTable, ProgressiveBuildCompletesWithinTheFirstPass) {
  // The heights fall on both sides of 256 and 511. Step is called once per row, as a first pass
  // would, and the table must be complete once the last row is reached, whatever the image height.
  for (int height : {1, 7, 171, 256, 257, 300, 511, 600, 4000}) {
    auto table = std::make_unique<CurveShadeTable>();
    for (int row = 0; row < height; ++row) table->Step(kShadeKey, height);
    EXPECT_TRUE(table->IsCompleteFor(kShadeKey)) << height;
  }
  auto table = std::make_unique<CurveShadeTable>();
  table->Complete(kShadeKey);
  // Black stays black; white at the brightest level stays white; mid grey at
  // the middle level is close to neutral.
  for (int level = 0; level < 256; ++level) EXPECT_EQ(table->At(0, level), 0);
  EXPECT_EQ(table->At(255, 255), 255);
  EXPECT_EQ(table->At(128, 128), 125);
  EXPECT_LT(table->At(128, 0), table->At(128, 124));
  EXPECT_LT(table->At(128, 124), table->At(128, 255));
}

// All layers invisible: no relief, no displacement, one pass through shade
// level 124 — including the last column and row, which must not show their
// neighbours, and images one pixel wide or high, which must not fade to the
// background.
TEST(Renderer, FlatReliefShadesEveryPixelWithLevel124) {
  std::vector<std::int32_t> slots = DefaultSlots();
  slots[kLayer1Visibility] = slots[kLayer2Visibility] = slots[kLayer3Visibility] = 0;
  slots[kRefraction] = 100;
  // Recomputes the shade level that a flat relief at refraction 100 produces: (s * 2 + 1) * 100
  // truncates to 124. The assertion keeps the hard-coded level used below tied to the SquashWide
  // maths.
  const double E = SquashWide(0.44 * 0.44);
  const double s = SquashWide(1.65 - E * 7.5 + 0.0);
  ASSERT_EQ(static_cast<int>((s * 2 + 1) * 100), 124);

  const struct {
    int width, height, bpp;
  } cases[] = {{23, 17, 3}, {23, 17, 4}, {1, 1, 3}, {1, 9, 4}, {9, 1, 3}, {2, 2, 4}};
  for (const auto& size : cases) {
    const int bpp = size.bpp;
    const Image source = MakeTestImage(size.width, size.height, bpp);
    const Image out = Render(source, slots.data());
    // Read after Render, so it is the table that the render filled.
    const CurveShadeTable& table = LoadedShadeTable();
    for (int r = 0; r < source.height; ++r) {
      for (int c = 0; c < source.width; ++c) {
        for (int ch = 0; ch < 3; ++ch) {
          // Colour channels go through the shade table at level 124; alpha must be copied from the
          // source unchanged.
          ASSERT_EQ(out.At(r, c)[ch], table.At(source.At(r, c)[ch], 124)) << r << "," << c << " bpp " << bpp;
        }
        if (bpp == 4) {
          ASSERT_EQ(out.At(r, c)[3], source.At(r, c)[3]) << r << "," << c;
        }
      }
    }
  }
}

// Shapes outside the catalogue give a flat layer: a uniform image stays uniform.
TEST(Renderer, ShapeNumbersAbove23GiveAFlatLayer) {
  std::vector<std::int32_t> slots = DefaultSlots();
  slots[kLayer1Shape] = 24;
  slots[kLayer2Shape] = 40;
  slots[kLayer3Shape] = 63;
  Image source = MakeTestImage(19, 13, 3);
  // Every byte is set to 140, so any variation in the output can only come from the layers, which
  // must contribute nothing.
  for (auto& b : source.pixels) b = 140;
  const Image out = Render(source, slots.data());
  for (int r = 0; r < source.height; ++r) {
    for (int c = 0; c < source.width; ++c) {
      for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(out.At(r, c)[ch], out.At(0, 0)[ch]) << r << "," << c;
    }
  }
}

TEST(Renderer, OpacityCutFadesToBackgroundOrTransparency) {
  std::vector<std::int32_t> slots = DefaultSlots();
  slots[kLayer1Visibility] = slots[kLayer2Visibility] = slots[kLayer3Visibility] = 0;
  // Upper level 0 places every height above the cut. For RGBA the colour bytes stay as they are
  // and only alpha drops to 0; for RGB every pixel becomes the background colour.
  slots[kOpacityLevels] = 0;  // upper level 0: every height lies above it
  slots[kBackgroundColor] = 0x3102030;  // transparent mode, colour 0x30, 0x20, 0x10

  const Image rgba = MakeTestImage(11, 9, 4);
  const Image transparent = Render(rgba, slots.data());
  for (int r = 0; r < rgba.height; ++r) {
    for (int c = 0; c < rgba.width; ++c) {
      for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(transparent.At(r, c)[ch], rgba.At(r, c)[ch]);
      ASSERT_EQ(transparent.At(r, c)[3], 0);
    }
  }

  const Image rgb = MakeTestImage(11, 9, 3);
  const Image faded = Render(rgb, slots.data());
  for (int r = 0; r < rgb.height; ++r) {
    for (int c = 0; c < rgb.width; ++c) {
      ASSERT_EQ(faded.At(r, c)[0], 0x30);
      ASSERT_EQ(faded.At(r, c)[1], 0x20);
      ASSERT_EQ(faded.At(r, c)[2], 0x10);
    }
  }
}

// Inside a selection the result is the unmasked render blended by the mask
// value; unselected pixels keep their source bytes, alpha included.
TEST(Renderer, MaskBlendsTheUnmaskedRender) {
  // Preset index 3, FLOOR_TILES. The expected value uses integer division: with mask 128, a render
  // value of 200 and a source value of 100, (25600 + 12700) / 255 gives 150.
  const FactoryPreset& preset = kFactoryPresets[3];
  for (int bpp : {3, 4}) {
    const Image source = MakeTestImage(41, 29, bpp);
    const std::vector<std::uint8_t> mask = testing::MakeSoftMask(41, 29);
    const Image full = Render(source, preset.slots);
    const Image masked = Render(source, preset.slots, {mask.data(), 0});
    for (int r = 0; r < source.height; ++r) {
      for (int c = 0; c < source.width; ++c) {
        // The mask is laid out row by row with the image width of 41 as its row length.
        const int m = mask[static_cast<std::size_t>(r) * 41 + c];
        for (int ch = 0; ch < 3; ++ch) {
          const int expected = (m * full.At(r, c)[ch] + (255 - m) * source.At(r, c)[ch]) / 255;
          ASSERT_EQ(masked.At(r, c)[ch], expected) << r << "," << c << " mask " << m;
        }
        // Alpha is checked only where the mask is 0; partly selected pixels may change it.
        if (bpp == 4 && m == 0) {
          ASSERT_EQ(masked.At(r, c)[3], source.At(r, c)[3]);
        }
      }
    }
  }
}

TEST(Renderer, RowStridesDoNotChangeTheResult) {
  const FactoryPreset& preset = kFactoryPresets[0];
  for (int bpp : {3, 4}) {
    const Image tight = MakeTestImage(37, 21, bpp);
    // The source has 13 padding bytes per row and the destination gets 7; PixelHash skips padding,
    // so both hashes must match the tight render.
    const Image padded = MakeTestImage(37, 21, bpp, 13);
    const Image a = Render(tight, preset.slots);
    const Image b = Render(padded, preset.slots, {nullptr, 7});
    EXPECT_EQ(testing::PixelHash(a), testing::PixelHash(b)) << bpp;
  }
}

// One-pixel-wide or -high images: taps outside the image give background;
// nothing is read outside the buffers (checked under the sanitizers).
TEST(Renderer, OnePixelImages) {
  // The preset's slots are extended to kParamSlots with zeros; refraction 100 adds displacement,
  // so taps can reach past the edges of these tiny images.
  std::vector<std::int32_t> slots(kFactoryPresets[4].slots, kFactoryPresets[4].slots + kSlotCount);
  slots.resize(kParamSlots, 0);
  slots[kRefraction] = 100;
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {1, 40}, {40, 1}, {2, 2}};
  for (const auto& size : sizes) {
    for (int bpp : {3, 4}) {
      const Image source = MakeTestImage(size.width, size.height, bpp);
      const Image out = Render(source, slots.data());
      EXPECT_EQ(out.pixels.size(), source.pixels.size());
    }
  }
}

// One engine serves several passes of a run (preview passes of different
// sizes, then the full image): nothing of one pass may leak into the next.
TEST(Renderer, PassesOfOneRunAreIndependent) {
  const Image first = MakeTestImage(41, 29, 3);
  const Image second = MakeTestImage(23, 31, 3);
  const FactoryPreset& a = kFactoryPresets[5];
  const FactoryPreset& b = kFactoryPresets[7];

  RunContext context(kCrestmarkFieldTable, kFilterId, kRevision, "");
  // One engine sized for the widest image, 41, serves every pass below.
  std::unique_ptr<EmblemEngine> engine = EmblemEngine::Create(41);
  Workbench wb(context, *engine);
  auto renderWith = [&](const Image& source, const FactoryPreset& preset) {
    // The destination starts as a copy of the source, so any byte a pass fails to write would
    // still show the source.
    Image destination = source;
    testing::LoadSlots(wb, preset.slots);
    const PixelView view = test_support::WholeImageView(source.pixels.data(), source.stride, destination.pixels.data(),
                                                        source.stride, nullptr, source.width, source.height,
                                                        source.bytesPerPixel);
    EXPECT_EQ(RunFullImagePasses(wb, view, 1.0f, nullptr), 0);
    return testing::PixelHash(destination);
  };
  // The first render only leaves state behind in the engine; each later render must hash the same
  // as a fresh Render with its own engine.
  renderWith(first, a);
  EXPECT_EQ(renderWith(second, b), testing::PixelHash(Render(second, b.slots)));
  EXPECT_EQ(renderWith(first, b), testing::PixelHash(Render(first, b.slots)));
}

// The workbench asks the engine once whether it has a main pass, without
// calling a hook.
TEST(Renderer, EngineHasAMainPass) {
  RunContext context(kCrestmarkFieldTable, kFilterId, kRevision, "");
  std::unique_ptr<EmblemEngine> engine = EmblemEngine::Create(4);
  EXPECT_TRUE(engine->HasMainPass());
  Workbench wb(context, *engine);
  // The Workbench constructor records the engine's answer; row stays -1 until a pass begins.
  EXPECT_TRUE(wb.mainPassEnabled);
  EXPECT_EQ(wb.row, -1);
}

}  // namespace
}  // namespace corvane::crestmark
