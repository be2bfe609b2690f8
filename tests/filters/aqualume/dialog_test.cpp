// Aqualume's dialog, headless: presets through the list, the transparency
// mask toggle, the waveform diagrams as the screen shows them, and the random
// commands as the dialog runs them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/dialog_layout.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/waveform_diagram.h"
#include "corvane/platform/ui_headless.h"
#include "corvane/presets/control_values.h"
#include "corvane/presets/preset_names.h"
#include "corvane/presets/preset_record.h"
#include "corvane/presets/record_fields.h"
#include "corvane/shell/main_dialog.h"
#include "dialog_fixture.h"

namespace aqualume_test {
namespace {

using namespace corvane::aqualume;
using corvane::platform::Rect;

std::vector<std::int32_t> ControlValues(const AqualumeDialogTest& t) {
  std::vector<std::int32_t> values;
  for (int slot = 0; slot < kSlotCount; ++slot) values.push_back(t.Control(slot).GetValue());
  return values;
}

// Every factory preset chosen from the list sets the controls so that packing
// them gives back the preset's own record, byte for byte, on an image with
// transparency; the hidden pad (slot 19) keeps its value too. Without
// transparency the colour selector turns a transparent background into the
// colour itself (mode 3 reads back as mode 2) and nothing else changes.
TEST_F(AqualumeDialogTest, EveryFactoryPresetThroughTheListPacksBackToItsRecord) {
  for (const int planes : {4, 3}) {
    int checked = 0;
    Run(planes, {[&] {
      const std::vector<std::string> entries = PresetEntries();
      for (const FactoryPreset& preset : kFactoryPresets) {
        const std::string entry = corvane::PrettifyResourceName(preset.name);
        ASSERT_NE(std::find(entries.begin(), entries.end(), entry), entries.end()) << entry;
        ChoosePreset(entry);
        Settle();
        std::int32_t wanted[corvane::kParamBlockSlots];
        std::copy(std::begin(preset.slots), std::end(preset.slots), wanted);
        const corvane::ColourValue colour = corvane::DecodeColour(wanted[kBackgroundColor]);
        if (planes == 3 && colour.Transparent()) {
          wanted[kBackgroundColor] =
              corvane::EncodeColour(corvane::kColourOwn, colour.red, colour.green, colour.blue);
        }
        // Packing stamps the filter's revision and seals the record again.
        std::vector<std::uint8_t> expected(corvane::kRecordSize);
        corvane::PackRecord(kAqualumeFieldTable, wanted, kFilterId, kRevision, expected.data());
        const std::vector<std::uint8_t> packed = PackedRecord();
        EXPECT_EQ(packed, expected) << entry << " on " << planes << " planes";
        std::int32_t slots[corvane::kParamBlockSlots] = {};
        corvane::UnpackRecord(kAqualumeFieldTable, corvane::ParamSlots(slots), packed.data(), {});
        for (int slot = 0; slot < kSlotCount; ++slot) {
          EXPECT_EQ(slots[slot], wanted[slot]) << entry << " slot " << slot << " on " << planes << " planes";
        }
        ++checked;
      }
    }});
    EXPECT_EQ(checked, kFactoryPresetCount);
  }
}

TEST_F(AqualumeDialogTest, HiddenPadIsCreatedHiddenAndInactive) {
  Run(3, {[&] {
    EXPECT_FALSE(Control(kDifferentialShadowing).IsVisible());
    EXPECT_FALSE(Control(kDifferentialShadowing).IsEnabled());
    EXPECT_TRUE(Control(kWave1Intensity).IsVisible());
  }});
}

// "Transparency Mask" shows only while the background colour is in its
// transparent mode, whether the mode comes from the colour selector or from
// a preset; hidden, it keeps its value and the screen shows the background
// where it was.
TEST_F(AqualumeDialogTest, TransparencyMaskFollowsTheBackgroundMode) {
  const Rect maskArea{567, 32, 567 + kLabelledToggleArea.width, 32 + 13};
  Run(4, {[&] {
    ChoosePreset("Griddle");  // warm grey background
    Settle();
    EXPECT_FALSE(Control(kTransparencyMask).IsVisible());
    const std::vector<std::uint8_t> hidden = Shown(maskArea);
    Control(kTransparencyMask).SetValue(2);

    struct Case {
      int mode;
      bool shown;
    };
    for (const Case c : {Case{3, true}, Case{0, false}, Case{3, true}, Case{1, false}, Case{2, false}}) {
      Control(kBackgroundColor).SetValue(corvane::EncodeColour(c.mode, 40, 50, 60));
      Notify(kNotifyBackgroundColour);
      Settle();
      EXPECT_EQ(Control(kTransparencyMask).IsVisible(), c.shown) << "mode " << c.mode;
      EXPECT_EQ(Control(kTransparencyMask).IsEnabled(), c.shown) << "mode " << c.mode;
      EXPECT_EQ(Control(kTransparencyMask).GetValue(), 2) << "mode " << c.mode;
      EXPECT_EQ(Shown(maskArea) == hidden, !c.shown) << "mode " << c.mode;
    }
    ChoosePreset("Galaxy");  // transparent background, mask on
    Settle();
    EXPECT_TRUE(Control(kTransparencyMask).IsVisible());
    EXPECT_EQ(Control(kTransparencyMask).GetValue(), 2);
  }});
}

// What the screen shows of a wave's diagram, against the diagram drawn from
// the wave of the controls' slots.
void ExpectDiagramShown(const AqualumeDialogTest& t, int wave, const std::string& what) {
  std::int32_t slots[corvane::kParamBlockSlots] = {};
  for (int slot = 0; slot < kSlotCount; ++slot) slots[slot] = t.Control(slot).GetValue();
  const DiagramLevels levels = DrawDiagram(MakeWave(slots, wave == 0 ? WaveIndex::kFirst : WaveIndex::kSecond));
  const corvane::platform::Point origin = kDiagramOrigins[wave];
  const Rect area{origin.x, origin.y + kDiagramFirstRow, origin.x + kDiagramWidth,
                  origin.y + kDiagramFirstRow + kDiagramHeight};
  const std::vector<std::uint8_t> shown = t.Shown(area);
  int wrong = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const corvane::platform::Colour c = DiagramColour(levels[i]);
    // Captures hold BGR rows.
    if (shown[i * 3] != corvane::platform::BlueOf(c) || shown[i * 3 + 1] != corvane::platform::GreenOf(c) ||
        shown[i * 3 + 2] != corvane::platform::RedOf(c)) {
      ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << what << ": wave " << wave + 1 << " diagram pixels differ";
}

// A change of intensity or rotation leaves a diagram as it was drawn; a
// change of frequency draws it again, and the screen shows the new one.
TEST_F(AqualumeDialogTest, DiagramsFollowThePassesAndRedrawOnlyForANewKey) {
  DiagramCache& first = LibraryDiagramCache(0);
  DiagramCache& second = LibraryDiagramCache(1);
  int draws1 = 0, draws2 = 0;
  const auto change = [&](int slot, std::int32_t value, std::int32_t notification) {
    Control(slot).SetValue(value);
    Notify(notification);
    Settle();
  };
  Run(3, {[&] {
            ChoosePreset("Whirlpool");
            Settle();
            ExpectDiagramShown(*this, 0, "Whirlpool");
            ExpectDiagramShown(*this, 1, "Whirlpool");
            draws1 = first.draws;
            draws2 = second.draws;
            const int passes = previewPasses;
            change(kWave1Intensity, 12, kNotifyWave1Intensity);
            change(kWave1Rotation, 90, kNotifyValueChanged);
            change(kWave2Intensity, 80, kNotifyValueChanged);
            EXPECT_GT(previewPasses, passes);
            EXPECT_EQ(first.draws, draws1) << "intensity or rotation redrew Wave-I's diagram";
            EXPECT_EQ(second.draws, draws2) << "intensity redrew Wave-II's diagram";
            change(kWave1Frequency, 20, kNotifyValueChanged);
            EXPECT_EQ(first.draws, draws1 + 1);
            EXPECT_EQ(second.draws, draws2);
            ExpectDiagramShown(*this, 0, "after the frequency changed");
          },
          [&] { ExpectDiagramShown(*this, 1, "after the frequency changed"); }});
}

// The diagrams' keys outlive a dialog: a second dialog that opens on the
// waves the first one ended with draws nothing new, yet shows both diagrams.
TEST_F(AqualumeDialogTest, ASecondDialogShowsTheDiagramsItDidNotDraw) {
  Run(3, {[&] {
    ChoosePreset("Bow");
    Settle();
    ChoosePreset("Griddle");  // the one the next dialog opens on
    Settle();
  }});
  const int draws1 = LibraryDiagramCache(0).draws, draws2 = LibraryDiagramCache(1).draws;
  Run(3, {[&] {
    corvane::platform::SendWindowMessage(Window(), corvane::platform::kWmPaint, 0, 0);
    Settle();
    EXPECT_EQ(LibraryDiagramCache(0).draws, draws1);
    EXPECT_EQ(LibraryDiagramCache(1).draws, draws2);
    ExpectDiagramShown(*this, 0, "second dialog");
    ExpectDiagramShown(*this, 1, "second dialog");
  }});
}

// With both waves hidden, Wave Variations writes nothing yet repaints (the
// render it asks for finds the record unchanged and runs no pass); the random settings command changes only view angle, refraction
// and the light's controls.
TEST_F(AqualumeDialogTest, RandomCommandsWithBothWavesHidden) {
  Run(3, {[&] {
    ChoosePreset("Dance Floor");
    Settle();
    Control(kWave1Visibility).SetValue(0);
    Control(kWave2Visibility).SetValue(0);
    Notify(kNotifyValueChanged);
    Settle();

    std::vector<std::int32_t> before = ControlValues(*this);
    int paintsBefore = paints;
    Notify(kCommandWaveVariations);
    Settle();
    EXPECT_EQ(ControlValues(*this), before);
    EXPECT_GT(paints, paintsBefore) << "197 did not repaint";

    before = ControlValues(*this);
    paintsBefore = paints;
    const int passesBefore = previewPasses;
    Notify(corvane::shell::kCommandRandom);
    Settle();
    const std::vector<std::int32_t> after = ControlValues(*this);
    const std::vector<int> mayChange = {kViewAngle, kRefraction, kLighting, kBrightnessCorrection, kContrast};
    int changed = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const bool allowed = std::find(mayChange.begin(), mayChange.end(), slot) != mayChange.end();
      if (after[slot] != before[slot]) {
        EXPECT_TRUE(allowed) << "196 changed slot " << slot;
        ++changed;
      }
    }
    EXPECT_GT(changed, 0);
    EXPECT_GT(paints, paintsBefore);
    EXPECT_GT(previewPasses, passesBefore) << "196 did not render";
  }});
}

// A right click on a shape selector draws that wave's shape and spirality and
// leaves everything else alone; a left click opens the grid instead.
TEST_F(AqualumeDialogTest, RightClickOnAShapeSelectorRerollsThatWavesShape) {
  Run(3, {[&] {
    ChoosePreset("Galaxy");
    Settle();
    for (const auto& [at, shape, spirality] :
         {std::tuple{kParameterPlaces[kWave1Shape].at, kWave1Shape, kWave1Spirality},
          std::tuple{kParameterPlaces[kWave2Shape].at, kWave2Shape, kWave2Spirality}}) {
      const corvane::platform::Point inside{at.x + 13, at.y + 13};
      bool rerolled = false;
      // A draw may give the same shape and spirality again; a few tries differ.
      for (int attempt = 0; attempt < 4 && !rerolled; ++attempt) {
        const std::vector<std::int32_t> before = ControlValues(*this);
        corvane::platform::headless::MouseDown(Window(), inside, corvane::platform::kWmRButtonDown);
        corvane::platform::headless::MouseUp(Window(), inside, corvane::platform::kWmRButtonUp);
        Settle();
        const std::vector<std::int32_t> after = ControlValues(*this);
        for (int slot = 0; slot < kSlotCount; ++slot) {
          if (slot == shape || slot == spirality) continue;
          EXPECT_EQ(after[slot], before[slot]) << "slot " << slot;
        }
        rerolled = after != before;
        EXPECT_EQ(Dialog().Context().openPopup, nullptr) << "a right click opened the grid";
      }
      EXPECT_TRUE(rerolled) << "slot " << shape;
    }
  }});
}

}  // namespace
}  // namespace aqualume_test
