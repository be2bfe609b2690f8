// The emblem dialog's commands on plain slot values: the random generators
// from a known generator state, their ranges over many states, the resets,
// and the shape icons the galleries show.
#include "corvane/crestmark/emblem_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/noise_tables.h"
#include "corvane/crestmark/shape_icons.h"
#include "corvane/platform/surface.h"
#include "corvane/presets/control_values.h"
#include "corvane/test_support/pixel_buffers.h"

namespace corvane::crestmark {
namespace {

using Record = std::array<std::int32_t, kSlotCount>;

class PlainSlots : public EmblemSlots {
 public:
  explicit PlainSlots(const Record& start) : values(start) {}
  std::int32_t Value(int slot) const override { return values.at(std::size_t(slot)); }
  void Write(int slot, std::int32_t value) override { values.at(std::size_t(slot)) = value; }
  Record values;
};

// Every slider at its reset value, layer 1 the twin rope (13), layer 2 the
// double ridges (7), layer 3 a noise shape (2) and hidden; the colour 0x123456.
Record StartRecord() {
  Record r{};
  PlainSlots slots(r);
  ResetAll(slots);
  r = slots.values;
  r[kLayer1Shape] = 13;
  r[kLayer2Shape] = 7;
  r[kLayer3Shape] = 2;
  r[kBackgroundColor] = 0x123456;
  r[kLayer1Visibility] = r[kLayer2Visibility] = kToggleOn;
  return r;
}

enum Command { kGenerator = 196, kShapeVariation = 197, kLightShadow = 198 };

// Generator states far apart (consecutive seeds give close first draws).
std::uint32_t SpreadSeed(std::uint32_t run) { return run * 2654435761u + 12345u; }

Record RunCommand(std::uint32_t seed, Command command, Record start = StartRecord()) {
  CrtRandom random(seed);
  PlainSlots slots(start);
  if (command == kLightShadow) {
    VaryLightAndShadow(random, slots);
  } else {
    RandomiseShapes(random, slots, command == kShapeVariation);
  }
  return slots.values;
}

// The record a command gives from a generator seeded with `seed`. The first
// two rows are worked out by hand from the generator's sequence for seed 1
// (41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464, 5705,
// 28145, 23281, 16827, 9961, 491, 2995, ...); the others keep what the
// commands gave once those agreed.
TEST(EmblemCommands, RecordsFromAKnownGeneratorState) {
  struct Case {
    std::uint32_t seed;
    Command command;
    Record expected;
  };
  Record seed1Generator = StartRecord();
  {
    Record& r = seed1Generator;
    r[kLayer3Visibility] = kToggleOff;     // 41 -> 0: no layer 3
    r[kLayer1Shape] = 15;                  // 18467
    r[kLayer2Shape] = 19;                  // 6334 -> 19, not above 70: a shape of its own, 26500
    r[kLayer1ShiftVertical] = r[kLayer1ShiftHorizontal] = 20;  // 19169 -> 23: centred
    r[kLayer2ShiftVertical] = r[kLayer2ShiftHorizontal] = 20;  // 15724 -> 19
    r[kLayer1Gap] = kToggleOff;            // 11478 -> 32
    r[kLayer2Gap] = kToggleOn;             // 29358 -> 81
    r[kLayer1Convexity] = kToggleOn;       // 26962 -> 74
    r[kLayer2Convexity] = kToggleOn;       // 24464 -> 67
    r[kLayer1Intensity] = 62;              // 5705 -> 62
    r[kLayer2Intensity] = 50;              // 28145 -> 110, above 80
    r[kLayer1Expander] = 51;               // 23281 -> 11: both drawn, 16827 -> 51 - 50 = 1
    r[kLayer2Expander] = 30;               // 9961 -> 30 - 50 = -20
    r[kLayer1Frequency] = 75;              // 491 -> 0: layer 1 + 25
    r[kLayer2Frequency] = 50;
    r[kLayer1Rotation] = 50;               // 2995 -> 1: layer 2 + 29
    r[kLayer2Rotation] = 79;
  }
  Record seed1Light = StartRecord();
  seed1Light[kBrightnessOfEffect] = 0;  // 41
  seed1Light[kShadowDensity] = 0;       // 18467 -> 17, + 0 - 20 below 0
  seed1Light[kRefraction] = 47;         // 6334 -> 32, + 15 for the flat light
  seed1Light[kLightAngle] = 61;         // 26500

  const std::vector<Case> cases = {
      {1, kGenerator, seed1Generator},
      {1, kLightShadow, seed1Light},
      {7979, kGenerator,
       {25, 10, 20, 20, 50, 50, 50, 50, 50, 50, 13, 13, 0x123456, 0, 25, 100, 50, 100, 2, 2,
        50, 0, 0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 25, 65, 70, 50, 16, 100, 0, 0, 2}},
      {9973, kGenerator,
       {20, 20, 15, 25, 69, 66, 50, 50, 50, 100, 14, 19, 0x123456, 0, 25, 100, 21, 50, 0, 0,
        50, 2, 0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 25, 50, 77, 50, 14, 100, 2, 0, 2}},
      {12345, kShapeVariation,
       {20, 20, 20, 20, 50, 62, 50, 62, 50, 100, 13, 7, 0x123456, 0, 25, 100, 50, 100, 0, 0,
        50, 0, 0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 25, 50, 81, 50, 2, 100, 0, 0, 0}},
      {31337, kLightShadow,
       {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 13, 7, 0x123456, 0, 64, 100, 50, 50, 0, 0,
        0, 0, 0, 2, 2, 8, 50, 50, 40, 20, 20, 20, 20, 50, 50, 50, 2, 50, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", command " << int(c.command));
    const Record got = RunCommand(c.seed, c.command);
    for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(got[slot], c.expected[slot]) << "slot " << slot;
  }
}

// Over many generator states: what each command may change and the ranges of
// what it writes.
TEST(EmblemCommands, GeneratorRanges) {
  const Record start = StartRecord();
  int thirdShown = 0;
  constexpr int kRuns = 3000;
  for (std::uint32_t seed = 0; seed < kRuns; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const Record r = RunCommand(SpreadSeed(seed), kGenerator);
    EXPECT_EQ(r[kLayer1Visibility], kToggleOn);
    EXPECT_EQ(r[kLayer2Visibility], kToggleOn);
    for (int slot : {kLayer1Shape, kLayer2Shape}) {
      EXPECT_GE(r[slot], 4);
      EXPECT_LE(r[slot], 23);
    }
    if (r[kLayer3Visibility] == kToggleOn) {
      ++thirdShown;
      EXPECT_GE(r[kLayer3Shape], 0);
      EXPECT_LE(r[kLayer3Shape], 23);
    } else {
      EXPECT_EQ(r[kLayer3Visibility], kToggleOff);
      // A hidden layer 3 keeps its shape, toggles and sliders.
      for (int slot : {kLayer3Shape, kLayer3Gap, kLayer3Convexity, kLayer3ShiftVertical, kLayer3Frequency,
                       kLayer3Intensity, kLayer3Expander, kLayer3Rotation}) {
        EXPECT_EQ(r[slot], start[slot]) << "slot " << slot;
      }
    }
    for (const LayerSlots& layer : kLayerSlots) {
      EXPECT_TRUE(r[layer.gap] == kToggleOff || r[layer.gap] == kToggleOn);
      EXPECT_TRUE(r[layer.convexity] == kToggleOff || r[layer.convexity] == kToggleOn);
      EXPECT_GE(r[layer.shiftVertical], 0);
      EXPECT_LE(r[layer.shiftVertical], 40);
      EXPECT_GE(r[layer.shiftHorizontal], 0);
      EXPECT_LE(r[layer.shiftHorizontal], 40);
      for (int slot : {layer.expander, layer.frequency}) {
        EXPECT_GE(r[slot], 0);
        EXPECT_LE(r[slot], 100);
      }
    }
    for (int slot : {kLayer1Intensity, kLayer2Intensity}) {
      EXPECT_GE(r[slot], 50);
      EXPECT_LE(r[slot], 80);
    }
    // Hexagons are never made coarser.
    for (int layer : {0, 1}) {
      if (r[kLayerSlots[layer].shape] == 4 || r[kLayerSlots[layer].shape] == 5) {
        EXPECT_GE(r[kLayerSlots[layer].frequency], 50);
      }
    }
    // The globals stay.
    for (int slot : {kBackgroundColor, kViewAngle, kRefraction, kOpacityLevels, kShadowDensity,
                     kBrightnessOfEffect, kGlobalFrequency, kGlobalRotation, kLightAngle}) {
      EXPECT_EQ(r[slot], start[slot]) << "slot " << slot;
    }
  }
  // Layer 3 comes in for draws of 80 to 100: about one run in five.
  EXPECT_GT(thirdShown, kRuns / 7);
  EXPECT_LT(thirdShown, kRuns / 4);
}

// "Shape Variations" keeps shapes, toggles and layer 3's visibility, and
// re-rolls layer 3's sliders even while it is hidden.
TEST(EmblemCommands, ShapeVariationsKeepShapesAndToggles) {
  const Record start = StartRecord();
  std::set<std::int32_t> layer3Frequencies;
  for (std::uint32_t seed = 0; seed < 500; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const Record r = RunCommand(SpreadSeed(seed), kShapeVariation);
    for (const LayerSlots& layer : kLayerSlots) {
      EXPECT_EQ(r[layer.shape], start[layer.shape]);
      EXPECT_EQ(r[layer.gap], start[layer.gap]);
      EXPECT_EQ(r[layer.convexity], start[layer.convexity]);
    }
    EXPECT_EQ(r[kLayer3Visibility], kToggleOff);
    EXPECT_GE(r[kLayer3Frequency], 60);
    EXPECT_LE(r[kLayer3Frequency], 90);
    layer3Frequencies.insert(r[kLayer3Frequency]);
    // The twin rope of layer 1 takes only -50 as an expander offset; the
    // double ridges of layer 2 only -25 or +50.
    EXPECT_TRUE(r[kLayer1Expander] == 50 || r[kLayer1Expander] == 0) << r[kLayer1Expander];
    EXPECT_TRUE(r[kLayer2Expander] == 50 || r[kLayer2Expander] == 25 || r[kLayer2Expander] == 100)
        << r[kLayer2Expander];
  }
  EXPECT_GT(layer3Frequencies.size(), 20u);
}

// "Light/Shadow Variations" changes four sliders and keeps refraction in
// 20..90 whatever the global frequency.
TEST(EmblemCommands, LightShadowVariationsStayInRange) {
  for (int globalFrequency : {0, 49, 50, 51, 100}) {
    Record start = StartRecord();
    start[kGlobalFrequency] = globalFrequency;
    std::set<std::int32_t> refractions;
    for (std::uint32_t seed = 0; seed < 1000; ++seed) {
      SCOPED_TRACE(::testing::Message() << "global frequency " << globalFrequency << ", seed " << seed);
      const Record r = RunCommand(SpreadSeed(seed), kLightShadow, start);
      EXPECT_GE(r[kRefraction], 20);
      EXPECT_LE(r[kRefraction], 90);
      refractions.insert(r[kRefraction]);
      EXPECT_GE(r[kBrightnessOfEffect], 0);
      EXPECT_LE(r[kBrightnessOfEffect], 65);
      EXPECT_GE(r[kShadowDensity], 0);
      EXPECT_LE(r[kShadowDensity], 75);
      EXPECT_GE(r[kLightAngle], 0);
      EXPECT_LE(r[kLightAngle], 75);
      for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot == kRefraction || slot == kBrightnessOfEffect || slot == kShadowDensity || slot == kLightAngle) {
          continue;
        }
        EXPECT_EQ(r[slot], start[slot]) << "slot " << slot;
      }
    }
    // The limits are reached from both sides at the extreme frequencies.
    if (globalFrequency == 0) EXPECT_TRUE(refractions.count(90));
    if (globalFrequency == 100) EXPECT_TRUE(refractions.count(20));
  }
}

// A layer's reset touches exactly its shifts, intensity, frequency, expander
// and rotation; "Reset All" gives every slider its reset value and keeps
// shapes, colour and toggles.
TEST(EmblemCommands, Resets) {
  Record scrambled;
  for (int slot = 0; slot < kSlotCount; ++slot) scrambled[slot] = 3 + slot;
  const std::vector<std::vector<int>> layerSlots = {{0, 1, 4, 6, 8, 16}, {2, 3, 5, 7, 9, 17}, {31, 32, 33, 34, 35, 37}};
  for (int layer = 0; layer < kLayerCount; ++layer) {
    SCOPED_TRACE(::testing::Message() << "layer " << layer + 1);
    PlainSlots slots(scrambled);
    ResetLayer(slots, layer);
    std::vector<int> changed;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      if (slots.values[slot] != scrambled[slot]) changed.push_back(slot);
    }
    EXPECT_EQ(changed, layerSlots[layer]);
    for (int slot : changed) {
      const bool shift = slot == kLayerSlots[layer].shiftVertical || slot == kLayerSlots[layer].shiftHorizontal;
      EXPECT_EQ(slots.values[slot], shift ? 20 : 50) << "slot " << slot;
    }
  }

  PlainSlots all(scrambled);
  ResetAll(all);
  Record expected = scrambled;
  for (const LayerSlots& layer : kLayerSlots) {
    expected[layer.shiftVertical] = expected[layer.shiftHorizontal] = 20;
    for (int slot : {layer.intensity, layer.frequency, layer.expander, layer.rotation}) expected[slot] = 50;
  }
  expected[kShadowDensity] = 50;
  expected[kBrightnessOfEffect] = 50;
  expected[kViewAngle] = 0;
  expected[kOpacityHighFuzziness] = expected[kOpacityLowFuzziness] = 20;
  expected[kOpacityLevels] = EncodeRange(100, 0);
  expected[kGlobalFrequency] = expected[kGlobalRotation] = 50;
  expected[kLightAngle] = 25;
  expected[kRefraction] = 25;
  for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(all.values[slot], expected[slot]) << "slot " << slot;
}

// The 24 icons on the galleries' canvas. Their noise shapes read the tables
// at indices that wrap around in 32-bit arithmetic with the icons' seed, so
// the hash pins that down on every platform.
TEST(ShapeIcons, PictureHash) {
  auto tables = std::make_unique<NoiseTables>();
  tables->Build();
  auto canvas = platform::Surface::Create(kIconSize * kIconsPerRow, kIconSize * (kShapeCount / kIconsPerRow));
  ASSERT_EQ(canvas->Width(), 104);
  ASSERT_EQ(canvas->Height(), 156);
  DrawShapeIcons(*canvas, *tables);
  std::vector<std::uint8_t> pixels;
  for (int shape = 0; shape < kShapeCount; ++shape) {
    std::set<platform::Colour> shades;
    const int left = (shape % kIconsPerRow) * kIconSize, top = (shape / kIconsPerRow) * kIconSize;
    for (int y = top; y < top + kIconSize; ++y) {
      for (int x = left; x < left + kIconSize; ++x) {
        const platform::Colour c = canvas->GetPixel(x, y);
        shades.insert(c);
        EXPECT_EQ(platform::RedOf(c), platform::GreenOf(c));
        EXPECT_EQ(platform::BlueOf(c), 0);
        pixels.push_back(platform::RedOf(c));
      }
    }
    EXPECT_GT(shades.size(), 8u) << "icon " << shape << " is (nearly) flat";
  }
  EXPECT_EQ(test_support::Fnv1a64(pixels), 5779424874353571981u);
}

}  // namespace
}  // namespace corvane::crestmark
