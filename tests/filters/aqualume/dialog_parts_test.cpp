// The pieces of Aqualume's dialog that need no window: the waveshape sheet,
// the waveform diagrams and their change keys, and the random commands.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/generator_commands.h"
#include "corvane/aqualume/waveform_diagram.h"
#include "corvane/aqualume/waveshape_sheet.h"
#include "corvane/presets/control_values.h"
#include "corvane/test_support/pixel_buffers.h"

namespace {

using namespace corvane::aqualume;
using corvane::CrtRandom;
using corvane::platform::BlueOf;
using corvane::platform::GreenOf;
using corvane::platform::RedOf;
using corvane::test_support::Fnv1a64Rows;

// The sheet is pinned by its hash; besides, every pixel is a shade of yellow
// (red = green, no blue) and no two shapes' cells are alike.
TEST(WaveshapeSheet, TwentyYellowCellsPinnedByTheirHash) {
  // Every pixel is set to Rgb(1, 2, 3) first, so any pixel the drawing leaves untouched fails the
  // yellow check, because its red differs from green and its blue is not 0.
  auto sheet = corvane::platform::Surface::Create(kWaveshapeSheetWidth, kWaveshapeSheetHeight);
  ASSERT_TRUE(sheet);
  for (int y = 0; y < sheet->Height(); ++y) {
    for (int x = 0; x < sheet->Width(); ++x) sheet->SetPixel(x, y, corvane::platform::Rgb(1, 2, 3));
  }
  DrawWaveshapeSheet(*sheet);

  std::vector<std::uint64_t> cellHashes;
  for (int shape = 0; shape < kWaveShapeCount; ++shape) {
    // Cells are laid out four to a row: shape 5 has left = kWaveshapeCellSize and top =
    // kWaveshapeCellSize.
    const int left = kWaveshapeCellSize * (shape % 4), top = kWaveshapeCellSize * (shape / 4);
    std::vector<std::uint8_t> cell;
    for (int y = top; y < top + kWaveshapeCellSize; ++y) {
      for (int x = left; x < left + kWaveshapeCellSize; ++x) {
        const corvane::platform::Colour c = sheet->GetPixel(x, y);
        ASSERT_EQ(RedOf(c), GreenOf(c)) << "shape " << shape << " at " << x << "," << y;
        ASSERT_EQ(BlueOf(c), 0) << "shape " << shape << " at " << x << "," << y;
        // Only red is kept, since green has just been checked equal to it and blue zero.
        cell.push_back(RedOf(c));
      }
    }
    const std::uint64_t hash = corvane::test_support::Fnv1a64(cell);
    // Each new cell is compared with every earlier one, so each pair of shapes is checked once.
    for (std::size_t other = 0; other < cellHashes.size(); ++other) {
      EXPECT_NE(hash, cellHashes[other]) << "shapes " << other << " and " << shape << " look alike";
    }
    cellHashes.push_back(hash);
  }
  // The whole-sheet hash covers Width() * 3 bytes of each row and steps by Stride(); on failure
  // the streamed value is the new hash.
  EXPECT_EQ(Fnv1a64Rows(sheet->Row(0), sheet->Height(), sheet->Width() * 3, sheet->Stride()), 12369868113452585125ull)
      << Fnv1a64Rows(sheet->Row(0), sheet->Height(), sheet->Width() * 3, sheet->Stride());
}

// A wave of the filter built from a factory preset's slots.
Wave PresetWave(int preset, WaveIndex which) {
  return MakeWave(kFactoryPresets[preset].slots, which);
}

// Which slot changes touch a wave's diagram: the shape and what bends the
// cross-section redraw it; amplitude, turning, placement and the other
// wave's controls do not.
TEST(WaveformDiagram, OnlyTheCrossSectionsSlotsChangeTheKey) {
  struct Case {
    int slot;
    std::int32_t value;
    bool redraws;
  };
  const Case cases[] = {
      {kWave1Intensity, 5, false},       {kWave1Rotation, 77, false},  {kWave1PlacementVertical, 10, false},
      {kWave1PlacementHorizontal, 190, false}, {kWave2Frequency, 11, false}, {kViewAngle, 20, false},
      {kWave1Frequency, 12, true},       {kWave1Decay, 3, true},       {kWave1Sweep, 44, true},
      {kWave1Shape, 19, true},           {kWave1Expander, 150, true},  {kWave1Spirality, 4, true},
  };
  for (int preset = 0; preset < kFactoryPresetCount; ++preset) {
    const Wave base = PresetWave(preset, WaveIndex::kFirst);
    DiagramCache cache;
    // A fresh cache reports a change on its first update and none when the same wave comes again.
    ASSERT_TRUE(cache.Update(base));
    EXPECT_FALSE(cache.Update(base)) << "the same wave twice";
    for (const Case& c : cases) {
      std::int32_t slots[corvane::kParamBlockSlots];
      std::copy(std::begin(kFactoryPresets[preset].slots), std::end(kFactoryPresets[preset].slots), slots);
      // Cases whose value the preset already holds are skipped, since they change nothing.
      if (slots[c.slot] == c.value) continue;
      slots[c.slot] = c.value;
      const Wave changed = MakeWave(slots, WaveIndex::kFirst);
      // Each case updates a copy of the cache that has seen only the base wave, so earlier cases
      // do not build up.
      DiagramCache copy = cache;
      EXPECT_EQ(copy.Update(changed), c.redraws) << kFactoryPresets[preset].name << " slot " << c.slot;
      // The key is also compared directly, so the key and the cache must agree on which slots
      // count.
      EXPECT_EQ(DiagramKey(changed) != DiagramKey(base), c.redraws) << kFactoryPresets[preset].name << " slot "
                                                                     << c.slot;
    }
  }
}

// The key adds, per part, eleven checksum shifts of the part XOR 0x55.
TEST(WaveformDiagram, KeyOfKnownParts) {
  Wave wave;
  wave.shape = kStarburst;
  // F, D, E and M enter the key scaled by 100 and truncated, as the notes beside them give; S
  // enters as 0.
  wave.params.F = 0.25;  // 25
  wave.params.D = 0.019;  // 1 (integer part)
  wave.params.S = 0;
  wave.params.E = 1.5;    // 150
  wave.params.M = 2;      // 200
  // Shifts v left by 11 and ORs bits 20 to 30 of v into bits 0 to 10; for small values that second
  // part is 0, so shift(25) = 25 * 2048 = 51200, and 51200 ^ 0x55 = 51285.
  const auto shift = [](std::uint32_t v) { return (((v << 11) | ((v >> 20) & 0x7FF)) & 0xFFFFFFFFu); };
  // Values below 2^20 have no bit 30 to carry through eleven shifts.
  const std::uint32_t expected = (shift(25) ^ 0x55) + (shift(1) ^ 0x55) + (shift(0) ^ 0x55) + (shift(3) ^ 0x55) +
                                 (shift(150) ^ 0x55) + (shift(200) ^ 0x55);
  EXPECT_EQ(DiagramKey(wave), expected);
}

TEST(WaveformDiagram, ColoursRunFromNearBlackToThePanelsBeige) {
  const struct {
    int level;
    std::uint8_t r, g, b;
  } cases[] = {{0, 16, 0, 0}, {255, 227, 217, 203}, {128, 121, 108, 101}, {1, 16, 0, 0}, {254, 226, 216, 202}};
  for (const auto& c : cases) {
    const corvane::platform::Colour colour = DiagramColour(c.level);
    EXPECT_EQ(colour, corvane::platform::Rgb(c.r, c.g, c.b)) << c.level;
  }
}

// Each factory preset's two diagrams, pinned; down every column the levels
// only darken (one curve, dark below it).
TEST(WaveformDiagram, FactoryPresetDiagrams) {
  // Both diagrams of each preset are joined in preset order, first wave then second, into one
  // buffer pinned by a single hash.
  std::vector<std::uint8_t> all;
  for (int preset = 0; preset < kFactoryPresetCount; ++preset) {
    for (WaveIndex which : {WaveIndex::kFirst, WaveIndex::kSecond}) {
      const DiagramLevels levels = DrawDiagram(PresetWave(preset, which));
      for (int column = 0; column < kDiagramWidth; ++column) {
        for (int row = 1; row < kDiagramHeight; ++row) {
          // Levels are stored row by row; each row is compared with the one above it, so down a
          // column a level may stay the same but never rise.
          ASSERT_LE(levels[static_cast<std::size_t>(row * kDiagramWidth + column)],
                    levels[static_cast<std::size_t>((row - 1) * kDiagramWidth + column)])
              << kFactoryPresets[preset].name << " column " << column << " row " << row;
        }
      }
      all.insert(all.end(), levels.begin(), levels.end());
    }
  }
  EXPECT_EQ(corvane::test_support::Fnv1a64(all), 14759621374360145602ull) << corvane::test_support::Fnv1a64(all);
}

// The controls as a map, recording every write in order.
class RecordingSlots : public GeneratorSlots {
 public:
  explicit RecordingSlots(const std::int32_t* slots) {
    // Copies kSlotCount slots; Value uses at(), so reading a slot outside them throws.
    for (int slot = 0; slot < kSlotCount; ++slot) values[slot] = slots[slot];
  }
  std::int32_t Value(int slot) const override { return values.at(slot); }
  void Write(int slot, std::int32_t value) override {
    // The value is updated as well as logged, so later reads by the same command see what it
    // wrote.
    values[slot] = value;
    writes.emplace_back(slot, value);
  }
  std::map<int, std::int32_t> values;
  std::vector<std::pair<int, std::int32_t>> writes;
};

std::string Written(const std::vector<std::pair<int, std::int32_t>>& writes) {
  std::string text;
  // Writes are printed in the form the golden tables use, so a failure's output can be compared
  // with those tables directly.
  for (const auto& [slot, value] : writes) text += "{" + std::to_string(slot) + ", " + std::to_string(value) + "}, ";
  return text;
}

// Golden sequences: the slots each command writes, in order, with the values
// it draws from the generator under a fixed seed (both waves visible).
TEST(GeneratorCommands, GoldenSequences) {
  using Writes = std::vector<std::pair<int, std::int32_t>>;
  const struct {
    std::uint32_t seed;
    std::int32_t command;
    Writes writes;
  } cases[] = {
      {1, 196, {{12, 0}, {0, 51}, {1, 114}, {6, 48}, {4, 38}, {8, 82}, {10, 74}, {20, 75}, {25, 2}, {22, 50}, {13, 13}, {2, 69}, {3, 35}, {7, 39}, {5, 30}, {9, 32}, {11, 89}, {21, 45}, {26, 2}, {23, 21}, {17, 40}, {18, 72}, {14, 3739}, {15, 7772}, {24, 46}}},
      {12345, 196, {{12, 4}, {0, 103}, {1, 48}, {6, 67}, {4, 77}, {8, 23}, {10, 80}, {20, 71}, {25, 8}, {22, 50}, {13, 12}, {2, 67}, {3, 127}, {7, 35}, {5, 76}, {9, 28}, {11, 28}, {21, 25}, {26, 6}, {23, 50}, {17, 44}, {18, 65}, {14, 673}, {15, 7761}, {24, 50}}},
      {1, 197, {{12, 0}, {0, 51}, {1, 114}, {6, 48}, {4, 38}, {8, 82}, {10, 74}, {20, 75}, {25, 2}, {22, 50}, {13, 13}, {2, 69}, {3, 35}, {7, 39}, {5, 30}, {9, 32}, {11, 89}, {21, 45}, {26, 2}, {23, 21}}},
      {777, 197, {{12, 1}, {0, 59}, {1, 107}, {6, 48}, {4, 15}, {8, 56}, {10, 76}, {20, 15}, {25, 0}, {22, 50}, {13, 19}, {2, 94}, {3, 50}, {7, 66}, {5, 55}, {9, 39}, {11, 29}, {21, 6}, {26, 0}, {23, 42}}},
      {1, 198, {{14, 3584}, {15, 7764}, {24, 50}}},
      {4242, 198, {{14, 4373}, {15, 7253}, {24, 50}}},
      {1, 301, {{12, 0}, {25, 0}}},
      {2024, 301, {{12, 4}, {25, 2}}},
      {31337, 301, {{12, 2}, {25, 4}}},
      {2024, 303, {{13, 4}, {26, 2}}},
  };
  // Both visibility slots must be nonzero here, since the golden sequences were taken with both
  // waves shown.
  const std::int32_t* start = kFactoryPresets[4].slots;  // GRIDDLE: both waves shown
  ASSERT_NE(start[kWave1Visibility], 0);
  ASSERT_NE(start[kWave2Visibility], 0);
  for (const auto& c : cases) {
    // Each case gets a new generator and a new copy of the slots, so its writes depend only on its
    // seed and command.
    CrtRandom random(c.seed);
    RecordingSlots slots(start);
    ASSERT_TRUE(RunGeneratorCommand(c.command, random, slots));
    EXPECT_EQ(slots.writes, c.writes) << "seed " << c.seed << " command " << c.command << ": "
                                      << Written(slots.writes);
  }
}

// The slots each command may touch, in the order it writes them.
TEST(GeneratorCommands, WriteOrderFollowsTheWaves) {
  const std::vector<int> wave1 = {kWave1Shape,   kWave1PlacementVertical, kWave1PlacementHorizontal,
                                  kWave1Frequency, kWave1Intensity,        kWave1Decay,
                                  kWave1Sweep,   kWave1Rotation,          kWave1Spirality,
                                  kWave1Expander};
  const std::vector<int> wave2 = {kWave2Shape,   kWave2PlacementVertical, kWave2PlacementHorizontal,
                                  kWave2Frequency, kWave2Intensity,        kWave2Decay,
                                  kWave2Sweep,   kWave2Rotation,          kWave2Spirality,
                                  kWave2Expander};
  const std::vector<int> light = {kLighting, kBrightnessCorrection, kContrast};
  const auto join = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const struct {
    std::int32_t command;
    bool wave1Shown, wave2Shown;
    std::vector<int> slots;
  } cases[] = {
      {196, true, true, join({wave1, wave2, {kViewAngle, kRefraction}, light})},
      {196, false, true, join({wave2, {kViewAngle, kRefraction}, light})},
      {196, true, false, join({wave1, {kViewAngle, kRefraction}, light})},
      {196, false, false, join({{kViewAngle, kRefraction}, light})},
      {197, true, true, join({wave1, wave2})},
      {197, false, true, wave2},
      {197, false, false, {}},
      {198, false, false, light},
      {301, false, false, {kWave1Shape, kWave1Spirality}},
      {303, true, true, {kWave2Shape, kWave2Spirality}},
  };
  for (const auto& c : cases) {
    std::int32_t start[corvane::kParamBlockSlots];
    std::copy(std::begin(kFactoryPresets[0].slots), std::end(kFactoryPresets[0].slots), start);
    // Only the visibility slots vary from preset 0; a shown wave is given 2, a hidden one 0.
    start[kWave1Visibility] = c.wave1Shown ? 2 : 0;
    start[kWave2Visibility] = c.wave2Shown ? 2 : 0;
    CrtRandom random(31337);
    RecordingSlots slots(start);
    // The seed is fixed and only the order of slot numbers is compared, not the values. Going by
    // the table, 198 writes the lighting slots and 301 writes wave 1's shape and spirality even
    // when both waves are hidden.
    RunGeneratorCommand(c.command, random, slots);
    std::vector<int> written;
    for (const auto& w : slots.writes) written.push_back(w.first);
    EXPECT_EQ(written, c.slots) << "command " << c.command << " waves " << c.wave1Shown << c.wave2Shown;
  }
}

// Over many seeds the drawn values keep to their ranges: placements in
// 20..130 or 80..120, expander 20..80 or 50, refraction and contrast 25..75
// or 50, spirality one of 0..10 in steps of two, shapes 0..19.
TEST(GeneratorCommands, DrawnValuesStayInTheirRanges) {
  // Both bounds are inclusive.
  const auto in = [](std::int32_t v, int low, int high) { return v >= low && v <= high; };
  std::int32_t start[corvane::kParamBlockSlots];
  std::copy(std::begin(kFactoryPresets[4].slots), std::end(kFactoryPresets[4].slots), start);
  // Two thousand seeds, each from preset 4's slots with both waves shown, so every wave slot is
  // drawn.
  for (std::uint32_t seed = 0; seed < 2000; ++seed) {
    CrtRandom random(seed);
    RecordingSlots slots(start);
    RunGeneratorCommand(kCommandRandomSettings, random, slots);
    const auto& v = slots.values;
    for (int slot : {kWave1PlacementVertical, kWave1PlacementHorizontal, kWave2PlacementVertical,
                     kWave2PlacementHorizontal}) {
      // The single range 20 to 130 holds both placement ranges named above, so both are accepted.
      ASSERT_TRUE(in(v.at(slot), 20, 130)) << "seed " << seed << " slot " << slot << " = " << v.at(slot);
    }
    for (int slot : {kWave1Expander, kWave2Expander}) ASSERT_TRUE(in(v.at(slot), 20, 80)) << seed;
    for (int slot : {kRefraction, kContrast}) ASSERT_TRUE(in(v.at(slot), 25, 75)) << seed;
    for (int slot : {kWave1Spirality, kWave2Spirality}) {
      // Spirality must be even and between 0 and 10.
      ASSERT_TRUE(in(v.at(slot), 0, 10) && v.at(slot) % 2 == 0) << seed;
    }
    for (int slot : {kWave1Shape, kWave2Shape}) ASSERT_TRUE(in(v.at(slot), 0, 19)) << seed;
    // Wave 2's intensity and decay must fall in 20 to 90, and the view angle in 40 to 90.
    ASSERT_TRUE(in(v.at(kWave2Intensity), 20, 90) && in(v.at(kWave2Decay), 20, 90)) << seed;
    ASSERT_TRUE(in(v.at(kViewAngle), 40, 90)) << seed;
  }
}

TEST(GeneratorCommands, OtherNumbersDrawNothing) {
  // Numbers next to the real commands 196 to 198, 301 and 303, together with 0 and 2000.
  for (std::int32_t command : {0, 195, 199, 300, 302, 304, 2000}) {
    CrtRandom random(5);
    RecordingSlots slots(kFactoryPresets[0].slots);
    EXPECT_FALSE(IsGeneratorCommand(command)) << command;
    EXPECT_FALSE(RunGeneratorCommand(command, random, slots)) << command;
    EXPECT_TRUE(slots.writes.empty()) << command;
    // The generator state still equals its seed, so nothing was drawn from it.
    EXPECT_EQ(random.State(), 5u) << command;
  }
}

}  // namespace
