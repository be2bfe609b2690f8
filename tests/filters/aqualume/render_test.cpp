// Whole renders of the ripple engine: the edge cases and the factory presets' goldens.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/aqualume/shade_table.h"
#include "corvane/workbench/displaced_sample.h"
#include "goldens.h"
#include "render_fixture.h"

namespace {

using namespace corvane::aqualume;
using aqualume_test::Image;
using aqualume_test::MakeSoftMask;
using aqualume_test::MakeTestImage;
using aqualume_test::MakeUniformImage;
using aqualume_test::Render;
using aqualume_test::RenderOptions;

using Slots = std::vector<std::int32_t>;

// An unknown name records a non-fatal failure and returns all-zero slots, so the calling test
// keeps running and reports its own mismatches.
Slots PresetSlots(const std::string& name) {
  for (const FactoryPreset& p : kFactoryPresets) {
    if (name == p.name) return Slots(p.slots, p.slots + kSlotCount);
  }
  ADD_FAILURE() << "no preset " << name;
  return Slots(kSlotCount, 0);
}

// True when the pixel's colour is the source colour through the shade table
// at one lighting level: nothing of another pixel or the background in it.
bool ShadedFromItself(std::int32_t key, const std::uint8_t* source, const std::uint8_t* out) {
  // Tries every lighting level; the pixel passes if one level maps all three colour channels
  // exactly, so any blend with another colour fails.
  for (int level = 0; level < corvane::kShadeLevels; ++level) {
    if (out[0] == corvane::CurveShade(key, source[0], level) && out[1] == corvane::CurveShade(key, source[1], level) &&
        out[2] == corvane::CurveShade(key, source[2], level)) {
      return true;
    }
  }
  return false;
}

TEST(RippleRender, BothWavesHiddenPassesTheSourceThroughTheFlatLevel) {
  // Both waves are flattened in two ways: hidden through visibility, or shown with zero intensity.
  for (const char* how : {"hidden", "intensity 0"}) {
    for (int planes : {3, 4}) {
      Slots slots = PresetSlots("GRIDDLE");
      slots[kLighting] = corvane::EncodePad(25, 25);  // light from straight above: level = floor x 255
      if (std::string(how) == "hidden") {
        slots[kWave1Visibility] = 0;
        slots[kWave2Visibility] = 0;
      } else {
        slots[kWave1Intensity] = 0;
        slots[kWave2Intensity] = 0;
      }
      const Image source = MakeTestImage(97, 61, planes);
      const Image out = Render(slots.data(), source);
      // 0.4 x 255 = 102, the level every output pixel must use.
      const int flatLevel = 102;  // brightness floor 10 x 0.04 = 0.4
      for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
          for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(out.At(y, x)[k], corvane::CurveShade(slots[kBrightnessCorrection], source.At(y, x)[k], flatLevel))
                << how << ", " << planes << " planes, pixel " << y << "," << x << " channel " << k;
          }
          if (planes == 4) {
            // The opacity plane must pass through unchanged.
            ASSERT_EQ(out.At(y, x)[3], source.At(y, x)[3]) << "opacity at " << y << "," << x;
          }
        }
      }
    }
  }
}

TEST(RippleRender, RefractionZeroKeepsEveryPixelInPlace) {
  Slots slots = PresetSlots("GRIDDLE");
  // With zero refraction no sample is displaced, so each output pixel must be its own source pixel
  // shaded at some level.
  slots[kRefraction] = 0;
  Image source = MakeTestImage();
  const Image before = Render(slots.data(), source);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      ASSERT_TRUE(ShadedFromItself(slots[kBrightnessCorrection], source.At(y, x), before.At(y, x)))
          << "pixel " << y << "," << x;
    }
  }
  // Changing one source pixel changes that output pixel only.
  std::memset(source.At(30, 40), 0, 3);
  const Image after = Render(slots.data(), source);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      const bool same = std::memcmp(before.At(y, x), after.At(y, x), 3) == 0;
      // Only the edited pixel at (30, 40) may differ, which shows that no neighbour reads it.
      EXPECT_EQ(same, !(y == 30 && x == 40)) << "pixel " << y << "," << x;
    }
  }
}

TEST(RippleRender, ShowEdgesDecidesWhatDisplacedEdgePixelsShow) {
  const std::uint8_t colour[4] = {100, 150, 200, 255};
  for (int planes : {3, 4}) {
    for (bool showEdges : {false, true}) {
      Slots slots = PresetSlots("GRIDDLE");
      // The test sets only 0 and 2 here; 2 takes the branch that lets displaced samples show the
      // background.
      slots[kShowEdges] = showEdges ? 2 : 0;
      // 3 planes: an opaque black background; 4 planes: a transparent one.
      slots[kBackgroundColor] = planes == 3 ? corvane::EncodeColour(2, 0, 0, 0) : corvane::EncodeColour(3, 227, 217, 203);
      // The source is uniform, so any output colour that is not a shade of this colour must come
      // from the background.
      const Image source = MakeUniformImage(97, 61, planes, colour);
      const Image out = Render(slots.data(), source);

      int foreign = 0;      // pixels with background in them
      int transparent = 0;  // pixels whose samples all fell outside: own colour, opacity 0
      for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
          const std::uint8_t* p = out.At(y, x);
          if (!ShadedFromItself(slots[kBrightnessCorrection], colour, p)) ++foreign;
          // On a transparent background the pixel keeps its own colour.
          if (planes == 4 && p[3] == 0 && std::memcmp(p, colour, 3) == 0) ++transparent;
          // Without edges on 4 planes, samples stay inside the image and opacity stays fully
          // opaque.
          if (planes == 4 && !showEdges) {
            ASSERT_EQ(p[3], 255) << "pixel " << y << "," << x;
          }
        }
      }
      if (showEdges) {
        // On 3 planes the background shows as a foreign colour; on 4 planes it shows as a
        // transparent pixel that keeps its own colour.
        EXPECT_GT(planes == 3 ? foreign : transparent, 0) << planes << " planes: no edge pixel shows the background";
      } else {
        EXPECT_EQ(foreign, 0) << planes << " planes: samples are pulled back inside";
      }
    }
  }
}

TEST(RippleRender, SelectionBlendsTheUnselectedRenderByTheMaskValue) {
  for (const FactoryPreset& preset : kFactoryPresets) {
    for (int planes : {3, 4}) {
      const Image source = MakeTestImage(97, 61, planes);
      const std::vector<std::uint8_t> mask = MakeSoftMask(97, 61);
      const Image whole = Render(preset.slots, source);
      RenderOptions options;
      options.mask = &mask;
      const Image selected = Render(preset.slots, source, options);
      // Only when the transparency mask slot is 0 does the opacity plane take part in the blend;
      // otherwise only the three colour channels are checked.
      const bool opacityBlends = preset.slots[kTransparencyMask] == 0;
      for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
          const int m = mask[static_cast<std::size_t>(y) * source.width + x];
          const int channels = opacityBlends ? planes : 3;
          for (int k = 0; k < channels; ++k) {
            // Integer division truncates: whole 200, source 100 and m 128 give (25600 + 12700) /
            // 255 = 150.
            const int expected = (whole.At(y, x)[k] * m + source.At(y, x)[k] * (255 - m)) / 255;
            ASSERT_EQ(selected.At(y, x)[k], expected)
                << preset.name << ", " << planes << " planes, pixel " << y << "," << x << " channel " << k;
          }
        }
      }
    }
  }
}

// Padding of 13 and 7 bytes changes only the strides; the packed pixels must match byte for byte,
// and Render also checks that the padding is untouched.
TEST(RippleRender, RowStridesDoNotChangeTheResult) {
  const std::vector<std::uint8_t> mask = MakeSoftMask(97, 61);
  for (const char* name : {"GALAXY", "DRAPES", "WHIRLPOOL"}) {
    for (int planes : {3, 4}) {
      const Slots slots = PresetSlots(name);
      const Image source = MakeTestImage(97, 61, planes);
      RenderOptions packed;
      packed.mask = &mask;
      RenderOptions padded = packed;
      padded.sourcePadding = 13;
      padded.destinationPadding = 7;
      EXPECT_EQ(Render(slots.data(), source, packed).pixels, Render(slots.data(), source, padded).pixels)
          << name << ", " << planes << " planes";
    }
  }
}

TEST(RippleRender, TinyPassesStayInsideTheImage) {
  struct Size {
    int width, height;
  };
  // These are single-pixel, single-column, single-row and 2 by 2 images, where any neighbour read
  // can step outside.
  for (const Size size : {Size{1, 1}, Size{1, 40}, Size{40, 1}, Size{2, 2}}) {
    for (int showEdges : {0, 2}) {
      Slots slots = PresetSlots("GRIDDLE");
      slots[kShowEdges] = showEdges;
      slots[kBrightnessCorrection] = corvane::EncodeRange(93, 11);  // a key no other test builds
      const Image source = MakeTestImage(size.width, size.height, 4);
      const Image out = Render(slots.data(), source);
      // The shade table is the shared library instance, so a single render must leave it fully
      // built for this new key.
      EXPECT_TRUE(LibraryShadeTable().IsCompleteFor(slots[kBrightnessCorrection]));
      EXPECT_EQ(out.pixels.size(), source.pixels.size());
    }
  }
  // Without displacement the single pixel of a one-pixel image shows itself.
  Slots slots = PresetSlots("GRIDDLE");
  slots[kRefraction] = 0;
  const Image one = MakeTestImage(1, 1, 3);
  EXPECT_TRUE(ShadedFromItself(slots[kBrightnessCorrection], one.At(0, 0), Render(slots.data(), one).At(0, 0)));
}

// The view is 2 by 1 with 4 planes; only (0, 1) lies inside among the cases, and the others fall
// one step past each edge.
TEST(SampleShaded, OutsideTheImageLeavesTheSampleAsItWas) {
  const std::uint8_t pixels[2 * 4] = {10, 20, 30, 40, 50, 60, 70, 80};
  corvane::PixelView view;
  view.source = pixels;
  view.bytesPerPixel = 4;
  view.width = 2;
  view.height = 1;
  view.sourceStride = 8;
  ShadeTable& table = LibraryShadeTable();
  const std::int32_t key = corvane::EncodeRange(95, 10);
  // A height of 1 lets a single step build the whole table for this key, as the shade table tests
  // show.
  table.Step(key, 1);
  struct Case {
    int row, column, coverage;
  };
  for (const Case c : {Case{0, 1, 255}, Case{0, 2, 0}, Case{0, -1, 0}, Case{1, 0, 0}, Case{-1, 0, 0}}) {
    // The initial values {1, 2, 3} and 4 show whether a miss left the sample untouched.
    corvane::ShadedSample sample{{1, 2, 3}, 4};
    EXPECT_EQ(corvane::SampleShaded(view, table.Level(77), c.row, c.column, sample), c.coverage)
        << c.row << "," << c.column;
    if (c.coverage == 0) {
      EXPECT_EQ(sample.colour[0], 1);
      EXPECT_EQ(sample.opacity, 4);
    } else {
      // Pixel (0, 1) holds 50, 60, 70, 80, so colour comes through the curve while opacity is
      // copied.
      EXPECT_EQ(sample.colour[0], corvane::CurveShade(key, 50, 77));
      EXPECT_EQ(sample.colour[2], corvane::CurveShade(key, 70, 77));
      EXPECT_EQ(sample.opacity, 80);
    }
  }
}


TEST(RippleRender, FactoryPresetGoldens) {
  // With the variable set, the test prints each preset as an initializer row for the golden table
  // and skips the comparisons.
  const bool update = std::getenv("CORVANE_UPDATE_GOLDENS") != nullptr;
  const std::vector<std::uint8_t> mask = MakeSoftMask(97, 61);
  RenderOptions selected;
  selected.mask = &mask;
  for (const aqualume_test::Golden& golden : aqualume_test::kGoldens) {
    const Slots slots = PresetSlots(golden.preset);
    const Image rgb = MakeTestImage(97, 61, 3);
    const Image rgba = MakeTestImage(97, 61, 4);
    // Four hashes per preset: RGB and RGBA, each rendered whole and under the soft selection.
    const std::uint64_t got[4] = {
        aqualume_test::Fnv1a64(Render(slots.data(), rgb).pixels),
        aqualume_test::Fnv1a64(Render(slots.data(), rgba).pixels),
        aqualume_test::Fnv1a64(Render(slots.data(), rgb, selected).pixels),
        aqualume_test::Fnv1a64(Render(slots.data(), rgba, selected).pixels),
    };
    if (update) {
      std::cout << "    {\"" << golden.preset << "\", " << aqualume_test::Hex64(got[0]) << "ull, "
                << aqualume_test::Hex64(got[1]) << "ull, " << aqualume_test::Hex64(got[2]) << "ull, "
                << aqualume_test::Hex64(got[3]) << "ull},\n";
      continue;
    }
    EXPECT_EQ(got[0], golden.rgb) << golden.preset << " RGB";
    EXPECT_EQ(got[1], golden.rgba) << golden.preset << " RGBA";
    EXPECT_EQ(got[2], golden.rgbSelected) << golden.preset << " RGB with selection";
    EXPECT_EQ(got[3], golden.rgbaSelected) << golden.preset << " RGBA with selection";
  }
}

}  // namespace
