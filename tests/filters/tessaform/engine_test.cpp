// Whole renders of the texture engine: neutral settings, selection masks,
// strides, tiny images and the pass-to-pass caches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "corvane/tessaform/settings.h"
#include "corvane/tessaform/tessaform_engine.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/workbench/full_image_pass.h"
#include "corvane/workbench/run_context.h"
#include "render_support.h"

namespace corvane::tessaform {
namespace {

using testing::FactorySlots;
using testing::FixedPatterns;
using testing::Image;
using testing::MakeTestImage;
using testing::Render;
using testing::RenderRequest;
using testing::ResetSlots;

// Names given to FactorySlots. Each preset's pattern identifier is taken from its slots.
const char* const kPresetNames[] = {"CANVAS",  "COARSE",    "FRAMEBOARD", "LEOPARDESS", "MATTING",
                                    "SPATTER", "STONESURF", "THE_WALL",   "WHITEFRAME", "X-CHECKERS"};

// Every factory preset's pattern identifier maps to the same test pattern.
FixedPatterns PatternsForAllPresets() {
  // Every preset's identifier maps to one 48x36 test pattern, so renders do not depend on any
  // pattern file.
  FixedPatterns patterns;
  const Image pattern = testing::MakeTestPattern(48, 36);
  for (const char* name : kPresetNames) {
    patterns.Add(static_cast<std::uint32_t>(FactorySlots(name)[kPatternId]), pattern);
  }
  return patterns;
}

// Alternating black and white columns and rows: a pixel that shows its
// neighbour differs by 255.
Image MakeStripes(int width, int height, int bytesPerPixel) {
  Image image = MakeTestImage(width, height, bytesPerPixel);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The value is 0 or 255 by the parity of x + y, so every horizontal or vertical neighbour
      // differs by 255.
      const std::uint8_t v = ((x + y) % 2) ? 255 : 0;
      std::uint8_t* p = image.At(y, x);
      p[0] = p[1] = p[2] = v;
    }
  }
  return image;
}

TEST(Render, ResetSettingsKeepTheImageUpToNeutralRounding) {
  FixedPatterns patterns;
  // A slot vector holding every control's reset value.
  const std::vector<std::int32_t> slots = ResetSlots();
  for (int bpp : {3, 4}) {
    // A smooth test image and a striped one, each with three and with four planes.
    for (const Image& image : {MakeTestImage(97, 61, bpp), MakeStripes(31, 17, bpp)}) {
      SCOPED_TRACE(bpp);
      RenderRequest request;
      request.image = &image;
      const std::vector<std::uint8_t> out = Render(slots.data(), request, patterns);
      ASSERT_EQ(out.size(), static_cast<std::size_t>(image.width * image.height * bpp));
      int differing = 0;
      int worst = 0;
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          for (int c = 0; c < bpp; ++c) {
            const int d = std::abs(out[(y * image.width + x) * bpp + c] - image.At(y, x)[c]);
            differing += d != 0;
            worst = std::max(worst, d);
            // Plane 3 exists only with four planes and must come out unchanged.
            if (c == 3) {
              ASSERT_EQ(d, 0) << "alpha is kept exactly";
            }
          }
        }
      }
      // The stripes make this a strict check: with a difference of 255 between neighbours, a pixel
      // that took any part of its neighbour would exceed 3.
      EXPECT_LE(worst, 3) << "the last column and row show themselves, not their neighbours";
      // Reports how many values moved, for information only; nothing fails on the counts.
      std::printf("reset settings, %dx%d, %d planes: %d of %d values differ (at most by %d)\n", image.width,
                  image.height, bpp, differing, image.width * image.height * bpp, worst);
    }
  }
}

// The same preset is rendered with and without a soft mask, and each masked pixel is compared
// against the source and the unmasked render.
TEST(Render, UnselectedPixelsKeepTheSourceAndSelectedOnesBlendTheFullRender) {
  FixedPatterns patterns = PatternsForAllPresets();
  for (const char* name : kPresetNames) {
    for (int bpp : {3, 4}) {
      SCOPED_TRACE(std::string(name) + (bpp == 4 ? " 4 planes" : " 3 planes"));
      const Image image = MakeTestImage(97, 61, bpp);
      const std::vector<std::uint8_t> mask = testing::MakeSoftMask(97, 61);
      const std::vector<std::int32_t> slots = FactorySlots(name);
      RenderRequest plain;
      plain.image = &image;
      RenderRequest masked = plain;
      masked.mask = mask.data();
      const std::vector<std::uint8_t> full = Render(slots.data(), plain, patterns);
      const std::vector<std::uint8_t> selected = Render(slots.data(), masked, patterns);
      ASSERT_EQ(full.size(), selected.size());
      // For single-frame presets only unselected pixels are checked; their selected pixels are not
      // compared with the full render.
      const bool singleFrame = slots[kSingleFrame] != 0;
      for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 97; ++x) {
          const int t = mask[y * 97 + x];
          for (int c = 0; c < bpp; ++c) {
            const int o = image.At(y, x)[c];
            const int got = selected[(y * 97 + x) * bpp + c];
            if (t == 0) {
              ASSERT_EQ(got, o) << x << "," << y;
            } else if (!singleFrame) {
              // Blend by the mask value, truncated: t = 128, full 200 and source 100 give (25600 +
              // 12700) / 255 = 150.
              ASSERT_EQ(got, (t * full[(y * 97 + x) * bpp + c] + (255 - t) * o) / 255) << x << "," << y;
            }
          }
        }
      }
    }
  }
}

TEST(Render, RowStridesDoNotChangeTheResult) {
  FixedPatterns patterns = PatternsForAllPresets();
  for (const char* name : {"CANVAS", "FRAMEBOARD", "WHITEFRAME"}) {
    for (int bpp : {3, 4}) {
      SCOPED_TRACE(name);
      const Image tight = MakeTestImage(53, 29, bpp);
      // A copy of the image with extra row padding (13); the destination also gets 7 extra bytes
      // per row.
      const Image padded = testing::Repadded(tight, 13);
      const std::vector<std::int32_t> slots = FactorySlots(name);
      RenderRequest a;
      a.image = &tight;
      RenderRequest b;
      b.image = &padded;
      b.destinationPadding = 7;
      EXPECT_EQ(Render(slots.data(), a, patterns), Render(slots.data(), b, patterns));
    }
  }
}

TEST(Render, TinyImagesRenderWithEveryPreset) {
  FixedPatterns patterns = PatternsForAllPresets();
  struct Size {
    int w, h;
  };
  // Sides of one or two pixels, and one side of seven.
  for (const Size& s : {Size{1, 1}, Size{1, 7}, Size{7, 1}, Size{2, 2}, Size{3, 2}}) {
    for (const char* name : kPresetNames) {
      for (int bpp : {3, 4}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(s.w) + "x" + std::to_string(s.h));
        const Image image = MakeTestImage(s.w, s.h, bpp);
        std::vector<std::int32_t> slots = FactorySlots(name);
        RenderRequest request;
        request.image = &image;
        EXPECT_EQ(Render(slots.data(), request, patterns).size(), static_cast<std::size_t>(s.w * s.h * bpp));
        // A second render with the flat pattern, another frame shape and another deformation mode,
        // so those paths also meet tiny images.
        slots[kPatternId] = 0x7777;  // flat default pattern
        slots[kFrameShape] = 5;
        slots[kDeformationMode] = 0;
        EXPECT_EQ(Render(slots.data(), request, patterns).size(), static_cast<std::size_t>(s.w * s.h * bpp));
      }
    }
  }
}

TEST(Render, FullImageScaleRendersTheSamePatternSizeAsThePreview) {
  // A frame rendered at scale 2 on an image twice the size lands on the same
  // relative positions: compare the frame's border pixels after reduction.
  FixedPatterns patterns = PatternsForAllPresets();
  // A scale of 2 on an image twice the size should land the frame at the same relative places.
  const std::vector<std::int32_t> slots = FactorySlots("WHITEFRAME");
  const Image small = MakeTestImage(60, 40, 3);
  const Image large = MakeTestImage(120, 80, 3);
  RenderRequest a;
  a.image = &small;
  RenderRequest b;
  b.image = &large;
  b.scale = 2.0f;
  const std::vector<std::uint8_t> outSmall = Render(slots.data(), a, patterns);
  const std::vector<std::uint8_t> outLarge = Render(slots.data(), b, patterns);
  ASSERT_FALSE(outSmall.empty());
  ASSERT_FALSE(outLarge.empty());
  // The centre keeps the image in both; the corners take the frame in both.
  auto differsFromSource = [](const std::vector<std::uint8_t>& out, const Image& image, int x, int y) {
    const std::uint8_t* s = image.At(y, x);
    const std::uint8_t* o = out.data() + (y * image.width + x) * 3;
    // A threshold of 9 summed over three channels allows for rounding, so only a real change
    // counts.
    return std::abs(s[0] - o[0]) + std::abs(s[1] - o[1]) + std::abs(s[2] - o[2]) > 9;
  };
  // The centre (30,20) pairs with (60,40), and the corner (1,1) with (2,2).
  EXPECT_EQ(differsFromSource(outSmall, small, 30, 20), differsFromSource(outLarge, large, 60, 40));
  EXPECT_EQ(differsFromSource(outSmall, small, 1, 1), differsFromSource(outLarge, large, 2, 2));
}

// Drives the engine's hooks directly to look at the values of a pass.
struct Pass {
  // wb is built from context and engine, so those two fields must stay declared before it; member
  // initialisation follows declaration order.
  explicit Pass(PatternProvider& patterns) : engine(patterns), wb(context, engine) {}
  int Run(const std::vector<std::int32_t>& slots, const Image& image, float scale = 1.0f) {
    // Every Run copies the slots into wb.params but keeps the same engine, so its caches last from
    // one Run to the next.
    std::copy(slots.begin(), slots.end(), wb.params);
    // The destination is zeroed and uses the source's row stride.
    destination.assign(image.stride * image.height, 0);
    const PixelView view = test_support::WholeImageView(image.pixels.data(), image.stride, destination.data(),
                                                        image.stride, nullptr, image.width, image.height,
                                                        image.bytesPerPixel);
    // Returns 0 when the passes succeed; scale is the reduction passed to the passes.
    return RunFullImagePasses(wb, view, scale, nullptr);
  }
  RunContext context{kTessaformFieldTable, kFilterId, kRevision, ""};
  TessaformEngine engine;
  Workbench wb;
  std::vector<std::uint8_t> destination;
};

TEST(Prepare, RotationAndScaleFromTheSlots) {
  FixedPatterns patterns;
  Pass pass(patterns);
  const Image image = MakeTestImage(40, 30, 3);
  std::vector<std::int32_t> slots = ResetSlots();
  slots[kRotation] = 50;
  slots[kScaling] = 50;
  ASSERT_EQ(pass.Run(slots, image), 0);
  // Rotation 50 gives cos 1024 and sin 0.
  EXPECT_EQ(pass.engine.CosQ(), 1024);
  EXPECT_EQ(pass.engine.SinQ(), 0);
  // Scaling 50 gives a step of 65536; 100 gives 65536 / 4 = 16384 and 0 gives 65536 * 4 = 262144.
  EXPECT_EQ(pass.engine.Step(), 65536);
  slots[kScaling] = 100;
  ASSERT_EQ(pass.Run(slots, image), 0);
  EXPECT_EQ(pass.engine.Step(), 16384) << "four times the pattern size";
  slots[kScaling] = 0;
  ASSERT_EQ(pass.Run(slots, image), 0);
  EXPECT_EQ(pass.engine.Step(), 262144) << "a quarter of the pattern size";
  // Exact 1:1 on a large image: the preview steps by the reduction scale, the final pass by one pixel.
  slots[kOneToOne] = 2;
  ASSERT_EQ(pass.Run(slots, image, 8.0f), 0);
  EXPECT_EQ(pass.engine.Step(), 65536);
  ASSERT_EQ(pass.Run(slots, image, 1.0f), 0);
  EXPECT_EQ(pass.engine.Step(), 262144) << "no effect while the image needs no reduction";
}

TEST(Prepare, CachesSurviveBetweenPassesAndFollowTheirInputs) {
  FixedPatterns patterns = PatternsForAllPresets();
  Pass pass(patterns);
  const Image image = MakeTestImage(64, 48, 3);
  std::vector<std::int32_t> slots = FactorySlots("CANVAS");
  ASSERT_EQ(pass.Run(slots, image), 0);
  // The first pass builds the average brightness and the blurred pattern that later passes keep.
  const int average = pass.engine.AverageBrightness();
  EXPECT_GT(average, 0);
  EXPECT_TRUE(pass.engine.Blurred().Complete());
  const double normaliser = pass.engine.Blurred().Normaliser();
  EXPECT_GT(normaliser, 0.0);
  const std::vector<std::uint8_t> first = pass.destination;

  // A second identical pass gives identical bytes from the kept caches.
  ASSERT_EQ(pass.Run(slots, image), 0);
  EXPECT_EQ(pass.destination, first);

  // Another blur rebuilds the blurred pattern; going back restores the result.
  slots[kPatternBlur] = 50;
  ASSERT_EQ(pass.Run(slots, image), 0);
  // The normaliser stays the same across blurs, since it is measured before the blur.
  EXPECT_EQ(pass.engine.Blurred().Normaliser(), normaliser) << "roughness is measured before the blur";
  EXPECT_NE(pass.destination, first);
  // The limiter change, and the return to CANVAS below, must still reproduce the first bytes, so
  // nothing from these passes may stay in the caches.
  slots[kEffectLimiter] = 100;
  ASSERT_EQ(pass.Run(slots, image), 0);
  slots = FactorySlots("CANVAS");
  ASSERT_EQ(pass.Run(slots, image), 0);
  EXPECT_EQ(pass.destination, first);
  EXPECT_EQ(pass.engine.AverageBrightness(), average);

  // The same settings in a fresh run give the same bytes.
  Pass fresh(patterns);
  ASSERT_EQ(fresh.Run(slots, image), 0);
  EXPECT_EQ(fresh.destination, first);
}

// A preview keeps the corrected image between passes; a pass over changed
// pixels in the same buffer, or with another image correction, must not use it.
TEST(Prepare, KeptCorrectedImageFollowsThePixelsAndTheCorrection) {
  FixedPatterns patterns = PatternsForAllPresets();
  Image image = MakeTestImage(64, 48, 3);
  std::vector<std::int32_t> slots = FactorySlots("CANVAS");
  // Builds a new Pass on every call, giving a reference result free of any cache.
  auto fresh = [&] {
    Pass other(patterns);
    EXPECT_EQ(other.Run(slots, image), 0);
    return other.destination;
  };
  Pass pass(patterns);
  ASSERT_EQ(pass.Run(slots, image), 0);
  const std::vector<std::uint8_t> first = pass.destination;

  // Inverts green in a 45x20 block in place, so the buffer stays the same and only its contents
  // change.
  for (int y = 10; y < 30; ++y) {
    for (int x = 5; x < 50; ++x) image.At(y, x)[1] = static_cast<std::uint8_t>(255 - image.At(y, x)[1]);
  }
  ASSERT_EQ(pass.Run(slots, image), 0);
  EXPECT_NE(pass.destination, first);
  EXPECT_EQ(pass.destination, fresh()) << "changed pixels";

  // Two hue changes in a row; after each, the kept corrected image must match a render made
  // without caches.
  for (int hue : {80, 50}) {
    slots[kImageHue] = hue;
    ASSERT_EQ(pass.Run(slots, image), 0);
    EXPECT_EQ(pass.destination, fresh()) << "hue " << hue;
  }
}

TEST(Prepare, ReliefStrengthIsZeroAtTheCentreAndOddAroundIt) {
  FixedPatterns patterns = PatternsForAllPresets();
  Pass pass(patterns);
  const Image image = MakeTestImage(64, 48, 3);
  std::vector<std::int32_t> slots = FactorySlots("CANVAS");
  // The slot packs two values 7 bits apart: (15 << 7) | 35 = 1955. Equal halves (25, 25) give zero
  // on both axes, and swapping the halves negates both strengths.
  slots[kRelief] = (25 << 7) | 25;
  ASSERT_EQ(pass.Run(slots, image), 0);
  EXPECT_EQ(pass.engine.ReliefHorizontal(), 0);
  EXPECT_EQ(pass.engine.ReliefVertical(), 0);
  slots[kRelief] = (15 << 7) | 35;
  ASSERT_EQ(pass.Run(slots, image), 0);
  const int h = pass.engine.ReliefHorizontal();
  const int v = pass.engine.ReliefVertical();
  EXPECT_GT(h, 0);
  EXPECT_LT(v, 0);
  slots[kRelief] = (35 << 7) | 15;
  ASSERT_EQ(pass.Run(slots, image), 0);
  EXPECT_EQ(pass.engine.ReliefHorizontal(), -h);
  EXPECT_EQ(pass.engine.ReliefVertical(), -v);
}

}  // namespace
}  // namespace corvane::tessaform

namespace corvane::tessaform {
namespace {

// A flat pattern too large to blur in any memory.
class HugePattern : public PatternProvider {
 public:
  // A 2^21 x 2^21 view with no pixels and three bytes per pixel: 2^42 pixels.
  PatternView Select(std::uint32_t, const PixelView&, bool) override {
    PatternView view;
    view.width = 1 << 21;
    view.height = 1 << 21;
    view.stride = view.width * 3;
    return view;
  }
};

// Running the passes with such a pattern must end with an error code instead of a crash.
TEST(Prepare, PatternTooLargeToBlurIsOutOfMemory) {
  HugePattern patterns;
  const testing::Image image = testing::MakeTestImage(16, 16, 3);
  testing::RenderRequest request;
  request.image = &image;
  TessaformEngine engine(patterns);
  RunContext context(kTessaformFieldTable, kFilterId, kRevision, "");
  Workbench wb(context, engine);
  const std::vector<std::int32_t> slots = testing::ResetSlots();
  std::copy(slots.begin(), slots.end(), wb.params);
  std::vector<std::uint8_t> destination(16 * 16 * 3);
  // A view of the source with no mask; the destination and its stride are attached afterwards.
  PixelView view = testing::SourceView(image, nullptr);
  view.destination = destination.data();
  view.destinationStride = 16 * 3;
  // The passes stop with -108, the code the test name calls out of memory.
  EXPECT_EQ(RunFullImagePasses(wb, view, 1.0f, nullptr), -108);
}

}  // namespace
}  // namespace corvane::tessaform
