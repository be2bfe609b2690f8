// Tessaform's resets and random commands, on a stand-in for the dialog's
// controls and library.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "corvane/presets/control_values.h"
#include "corvane/tessaform/dialog/generator_commands.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/workbench/random.h"

namespace corvane::tessaform {
namespace {

constexpr std::int32_t kAllCommands[] = {196, 197, 198, 242, 243, 248, 249, 250, 251, 252, 253, 254};

class Controls : public GeneratorTarget {
 public:
  explicit Controls(const FactoryPreset& preset, int patterns = 12, bool usable = true)
      : patterns_(patterns), usable_(usable) {
    std::copy(std::begin(preset.slots), std::begin(preset.slots) + kSlotCount, slots.begin());
  }
  std::int32_t Value(int slot) const override { return slots[slot]; }
  void Write(int slot, std::int32_t value) override {
    slots[slot] = value;
    writes.push_back(slot);
  }
  int PatternCount() const override { return patterns_; }
  bool PatternUsable(int index) const override {
    ++tries;
    return usable_ && index >= 2;
  }
  void UsePattern(int index) override { used.push_back(index); }
  int WritesOf(int slot) const { return int(std::count(writes.begin(), writes.end(), slot)); }

  std::array<std::int32_t, kSlotCount> slots{};
  std::vector<int> writes;
  std::vector<int> used;
  mutable int tries = 0;

 private:
  int patterns_;
  bool usable_;
};

// Whether a value lies where its control can show it.
bool WithinRange(int slot, std::int32_t value) {
  const ParameterRow& row = kTessaformParameters[slot];
  const auto in = [&](int v) { return v >= row.range.low && v <= row.range.high; };
  switch (row.kind) {
    case ControlKind::kRangeSlider: {
      const RangeValue r = DecodeRange(value);
      return in(r.first) && in(r.second);
    }
    case ControlKind::kPad: {
      const PadValue p = DecodePad(value);
      return in(p.x) && in(p.y);
    }
    case ControlKind::kHolder:
    case ControlKind::kColour:
    case ControlKind::kButton:
      return true;
    default:
      return in(value);
  }
}

// Whatever the generator draws lies within the controls' ranges, from every
// factory preset, for every command.
TEST(GeneratorCommands, ValuesStayWithinTheControls) {
  for (const FactoryPreset& preset : kFactoryPresets) {
    for (std::int32_t command : kAllCommands) {
      for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SeedRandom(seed);
        Controls controls(preset);
        RunGeneratorCommand(command, controls);
        for (int slot : controls.writes) {
          ASSERT_TRUE(WithinRange(slot, controls.slots[slot]))
              << preset.name << " command " << command << " seed " << seed << " slot " << slot << " value "
              << controls.slots[slot];
        }
      }
    }
  }
}

// "Reset All Settings" sets every slot that has a reset value to it, and
// writes each block's slots once.
TEST(GeneratorCommands, ResetAllSetsTheResetValuesOnce) {
  Controls controls(kFactoryPresets[9]);
  RunGeneratorCommand(248, controls);
  for (const ParameterRow& row : kTessaformParameters) {
    if (row.reset.resets) EXPECT_EQ(controls.slots[row.slot], row.reset.value) << row.name;
  }
  for (int slot : {kPatternHue, kImageHue, kOpacityLevels, kNuanceDark, kSingleFrame}) {
    EXPECT_EQ(controls.WritesOf(slot), 1) << kTessaformParameters[slot].name;
  }
}

// The random settings run C, P, PC, F, IC, E and O once each: the pattern
// colour twice (C and PC), the opacity and the effects once.
TEST(GeneratorCommands, RandomSettingsRunEachBlockOnce) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    SeedRandom(seed);
    Controls controls(kFactoryPresets[0]);
    RunGeneratorCommand(196, controls);
    EXPECT_EQ(controls.WritesOf(kPatternHue), 2) << seed;
    EXPECT_EQ(controls.WritesOf(kOpacityLevels), 1) << seed;
    EXPECT_EQ(controls.WritesOf(kNuanceBright), 2) << seed;  // E: reset, then drawn
    EXPECT_EQ(controls.WritesOf(kTexturePlacement), 1) << seed;
  }
}

TEST(GeneratorCommands, GroupResetsTouchOnlyTheirGroup) {
  struct Case {
    std::int32_t command;
    std::set<int> slots;
  };
  const Case cases[] = {
      {249, {kOpacityLevels, kOpacityLowFuzziness, kOpacityHighFuzziness}},
      {250, {kPatternBlur, kShiftVertical, kShiftHorizontal, kOneToOne, kScaling, kPatternHue, kPatternSaturation,
             kPatternBrightness}},
      {251, {kPatternHue, kPatternSaturation, kPatternBrightness}},
      {252, {kFrameSize, kTextureSideFuzziness, kInnerSideFuzziness, kTexturePlacement, kFrameProportion,
             kSingleFrame, kFrameShape}},
      {253, {kImageHue, kImageSaturation, kImageBrightness}},
      {254, {kEffectLimiter, kInvertNuances, kDeformationMode, kNuanceDark, kNuanceBright, kRelief, kDeformation,
             kMeshDisplacement, kMeshSmoothness, kOpacityLevels, kOpacityLowFuzziness, kOpacityHighFuzziness}},
  };
  for (const Case& c : cases) {
    Controls controls(kFactoryPresets[2]);
    RunGeneratorCommand(c.command, controls);
    EXPECT_EQ(std::set<int>(controls.writes.begin(), controls.writes.end()), c.slots) << c.command;
  }
}

TEST(GeneratorCommands, RandomRotationIsAnEighthStep) {
  std::set<int> seen;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SeedRandom(seed);
    Controls controls(kFactoryPresets[0]);
    RunGeneratorCommand(197, controls);
    seen.insert(controls.slots[kRotation]);
  }
  EXPECT_EQ(seen, (std::set<int>{12, 25, 37, 50, 62, 75, 87}));
}

// A random pattern comes from the loaded ones past the two built in; when
// twenty tries find none that can be used, or the library holds three
// entries or fewer, the pattern stays.
TEST(GeneratorCommands, RandomPatternPicksAUsableOneOrKeepsTheCurrent) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    SeedRandom(seed);
    Controls usable(kFactoryPresets[0]);
    RunGeneratorCommand(197, usable);
    ASSERT_EQ(usable.used.size(), 1u);
    EXPECT_GE(usable.used[0], 2);
    EXPECT_LE(usable.used[0], 11);

    Controls none(kFactoryPresets[0], 12, false);
    RunGeneratorCommand(197, none);
    EXPECT_TRUE(none.used.empty());
    EXPECT_EQ(none.tries, 20);

    Controls few(kFactoryPresets[0], 3);
    RunGeneratorCommand(197, few);
    EXPECT_TRUE(few.used.empty());
    EXPECT_EQ(few.tries, 0);
  }
}

TEST(GeneratorCommands, OtherNumbersDoNothing) {
  for (std::int32_t command : {0, 195, 199, 241, 244, 247, 255, 2000}) {
    EXPECT_FALSE(IsGeneratorCommand(command)) << command;
    Controls controls(kFactoryPresets[0]);
    RunGeneratorCommand(command, controls);
    EXPECT_TRUE(controls.writes.empty()) << command;
  }
}

}  // namespace
}  // namespace corvane::tessaform
