// Crestmark's main dialog, headless, run through the entry routine with the
// plug-in's own definition and resources: its controls, the factory presets
// through the list, the reset and random buttons, and how it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/emblem_dialog.h"
#include "corvane/crestmark/factory_presets.h"
#include "corvane/host/filter_definition.h"
#include "corvane/kit/colour_selector.h"
#include "corvane/kit/selector.h"
#include "corvane/kit/slider.h"
#include "corvane/presets/control_values.h"
#include "corvane/presets/factory_preset.h"
#include "corvane/workbench/record_ops.h"
#include "shell_test_support.h"

const corvane::host::FilterDefinition& CorvanePluginDefinition();

namespace corvane::crestmark {
namespace {

using shell::MainDialog;
using shell::testing::ShellTest;

// The plug-in's dialog, telling the test which MainDialog it runs in.
class ObservedDialog : public shell::FilterDialog {
 public:
  ObservedDialog() : inner_(CreateEmblemDialog()) {}
  const shell::ShellLayout& Layout() const override { return inner_->Layout(); }
  void CreateControls(MainDialog& dialog) override {
    ShellTest::current->dialog = &dialog;
    inner_->CreateControls(dialog);
  }
  void CreateParameterControls(MainDialog& dialog) override { inner_->CreateParameterControls(dialog); }
  void FinishInitialisation(MainDialog& dialog) override { inner_->FinishInitialisation(dialog); }
  shell::CommandOutcome Command(MainDialog& dialog, std::int32_t number, std::intptr_t detail) override {
    ShellTest::current->seen.notifications.push_back(number);
    return inner_->Command(dialog, number, detail);
  }
  bool IsCommand(std::int32_t number) const override { return inner_->IsCommand(number); }

 private:
  std::unique_ptr<shell::FilterDialog> inner_;
};

std::unique_ptr<shell::FilterDialog> MakeObservedDialog(host::HostContext&) {
  return std::make_unique<ObservedDialog>();
}

const host::FilterDefinition kObservedCrestmark = [] {
  host::FilterDefinition definition = CorvanePluginDefinition();
  definition.createDialog = &MakeObservedDialog;
  return definition;
}();

// The plug-in's engine, whose passes the test can make fail as a pass that
// cannot get its memory does.
bool gFailPasses = false;

class FailableEngine : public EngineHooks {
 public:
  explicit FailableEngine(std::unique_ptr<EngineHooks> inner) : inner_(std::move(inner)) {}
  void Begin(Workbench& wb) override { inner_->Begin(wb); }
  void RecordChanged(Workbench& wb, const std::uint8_t* current, const std::uint8_t* last) override {
    inner_->RecordChanged(wb, current, last);
  }
  int PrepareEffect(Workbench& wb) override { return gFailPasses ? kPrepareOutOfMemory : inner_->PrepareEffect(wb); }
  void RowHook(Workbench& wb) override { inner_->RowHook(wb); }
  void FirstPassPixel(Workbench& wb) override { inner_->FirstPassPixel(wb); }
  bool HasMainPass() const override { return inner_->HasMainPass(); }
  void PixelHook(Workbench& wb) override { inner_->PixelHook(wb); }
  void ThirdPassPixel(Workbench& wb) override { inner_->ThirdPassPixel(wb); }
  void EndEffect(Workbench& wb) override { inner_->EndEffect(wb); }
  void PostUnpack(Workbench& wb) override { inner_->PostUnpack(wb); }

 private:
  std::unique_ptr<EngineHooks> inner_;
};

std::unique_ptr<EngineHooks> MakeFailableEngine(host::HostContext& context) {
  return std::make_unique<FailableEngine>(CorvanePluginDefinition().createEngine(context));
}

const host::FilterDefinition kFailableCrestmark = [] {
  host::FilterDefinition definition = kObservedCrestmark;
  definition.createEngine = &MakeFailableEngine;
  return definition;
}();

using Record = std::array<std::int32_t, kSlotCount>;

// "Floor Tiles" -> "FLOOR_TILES".
std::string ResourceNameOf(std::string entry) {
  for (char& c : entry) c = c == ' ' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
  return entry;
}

// Where the dialog's buttons are (their pictures' middles).
constexpr platform::Point kResetLayerButtons[kLayerCount] = {{738, 31}, {738, 101}, {738, 171}};
constexpr platform::Point kResetAllButton{716, 240};
constexpr platform::Point kRandomButton{601, 431};
constexpr platform::Point kShapeVariationsButton{570, 432};
constexpr platform::Point kLightShadowButton{633, 432};
constexpr platform::Point kApplyButton{605, 501};
constexpr platform::Point kCancelButton{659, 501};

class EmblemDialogTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    definition = &kObservedCrestmark;
  }

  Record Controls() const {
    Record values{};
    for (int slot = 0; slot < kSlotCount; ++slot) values[slot] = Dialog().Context().ControlAt(slot)->GetValue();
    return values;
  }
  // Chooses an entry of the preset list as the user does.
  void ChoosePreset(int index) const {
    const platform::Window list = platform::GetDialogItem(Window(), shell::kPresetListId);
    platform::ComboSetCurSel(list, index);
    platform::SendWindowMessage(Window(), platform::kWmCommand,
                                (std::uintptr_t(platform::kComboSelChange) << 16) | shell::kPresetListId,
                                reinterpret_cast<std::intptr_t>(list));
  }
  std::vector<std::uint8_t> CurrentRecord() const {
    const std::uint8_t* record = Dialog().runContext().record;
    return {record, record + kRecordSize};
  }
};

// The 41 parameter controls come first, in slot order, each of the kind and
// range of its slot; then the dialog's own controls and the shell's, in the
// dialog's order, with the two waveform frames hidden.
TEST_F(EmblemDialogTest, ControlsInCreationOrder) {
  Run({[&] {
    const kit::DialogContext& context = Dialog().Context();
    for (int slot = 0; slot < kSlotCount; ++slot) {
      SCOPED_TRACE(::testing::Message() << "slot " << slot << " " << kCrestmarkParameters[slot].name);
      const kit::Control* control = context.ControlAt(slot);
      ASSERT_NE(control, nullptr);
      const ParameterRow& row = kCrestmarkParameters[slot];
      switch (row.kind) {
        case ControlKind::kSlider:
        case ControlKind::kVerticalSlider:
        case ControlKind::kRangeSlider:
          EXPECT_NE(dynamic_cast<const kit::Slider*>(control), nullptr);
          break;
        case ControlKind::kColour:
          EXPECT_NE(dynamic_cast<const kit::ColourSelector*>(control), nullptr);
          break;
        case ControlKind::kSelector:
        case ControlKind::kToggle: {
          const auto* selector = dynamic_cast<const kit::Selector*>(control);
          ASSERT_NE(selector, nullptr);
          // The toggles are momentary two-state selectors (0 off, 2 on).
          EXPECT_EQ(selector->IsMomentary(), row.kind == ControlKind::kToggle);
          EXPECT_EQ(selector->Maximum(), row.kind == ControlKind::kToggle ? 3 : 23);
          break;
        }
        default:
          ADD_FAILURE() << "unexpected kind";
      }
    }
    const std::vector<std::string> after = {
        "Reset All", "Waveform Diagram", "Waveform Diagram", "Reset Layer Settings", "Reset Layer Settings",
        "Reset Layer Settings", "Shape Variations", "Light/Shadow Variations",
        "Performance Meter ( drawing time in milliseconds )", "", "", "Random Settings Generator", "Help/Tutorial",
        "", "Cancel the filter", "Apply the filter", "Undo Last Operation", "Redo Last Operation",
        "Visit Corvane Plugins Home Page"};
    ASSERT_GE(context.ControlCount(), kSlotCount + int(after.size()));
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(context.ControlAt(kSlotCount + int(i))->Hint(), after[i]) << "control " << kSlotCount + i;
    }
    for (int frame : {kSlotCount + 1, kSlotCount + 2}) EXPECT_FALSE(context.ControlAt(frame)->IsVisible());
  }});
}

// What the background colour selector makes of a stored value on an image
// without alpha: modes 0 and 1 show the editor's foreground and background
// colours, mode 3 (transparent) the stored colour as mode 2.
std::int32_t ShownColour(std::int32_t stored, platform::Colour foreground, platform::Colour background) {
  const int mode = (stored >> 24) & 3;
  const std::int32_t colour = stored & 0xFFFFFF;
  switch (mode) {
    case 0:
      return std::int32_t(foreground & 0xFFFFFF);
    case 1:
      return (1 << 24) | std::int32_t(background & 0xFFFFFF);
    default:
      return (2 << 24) | colour;
  }
}

// Every factory preset chosen in the list sets the controls so that packing
// them gives the preset's record back; only the background colour follows
// its selector's rules for the editor's colours and an image without alpha.
TEST_F(EmblemDialogTest, FactoryPresetsRoundTripThroughTheControls) {
  foreColor[0] = 0x12;
  foreColor[1] = 0x34;
  foreColor[2] = 0x56;
  const platform::Colour foreground = platform::Rgb(0x12, 0x34, 0x56), background = platform::Rgb(0, 0, 0);
  std::vector<std::function<void()>> steps;
  for (int i = 0; i < kFactoryPresetCount; ++i) {
    steps.push_back([&, i] {
      const FactoryPreset& preset = kFactoryPresets[i];
      SCOPED_TRACE(preset.name);
      // No user presets: the factory presets open the list, as the resources name them.
      const platform::Window list = platform::GetDialogItem(Window(), shell::kPresetListId);
      ASSERT_EQ(ResourceNameOf(platform::ComboGetItemText(list, i)), preset.name);
      ChoosePreset(i);
      std::int32_t expectedSlots[kParamBlockSlots] = {};
      std::copy(std::begin(preset.slots), std::end(preset.slots), expectedSlots);
      expectedSlots[kBackgroundColor] = ShownColour(preset.slots[kBackgroundColor], foreground, background);
      const Record controls = Controls();
      for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(controls[slot], expectedSlots[slot]) << "slot " << slot;
      PackControls(Dialog().workbench());
      std::uint8_t expected[kRecordSize] = {};
      PackRecord(kCrestmarkFieldTable, expectedSlots, kFilterId, preset.revision, expected);
      EXPECT_EQ(CurrentRecord(), std::vector<std::uint8_t>(expected, expected + kRecordSize));
      if (expectedSlots[kBackgroundColor] == preset.slots[kBackgroundColor]) {
        std::uint8_t stored[kRecordSize] = {};
        PackRecord(kCrestmarkFieldTable, preset.slots, kFilterId, preset.revision, stored);
        EXPECT_EQ(CurrentRecord(), std::vector<std::uint8_t>(stored, stored + kRecordSize)) << "the very record";
      }
    });
  }
  steps.push_back([&] { Click(kApplyButton); });
  EXPECT_EQ(Run(steps).result, 0);
}

// Every slot written away from its reset value, then one layer's reset: only
// that layer's shifts, intensity, frequency, expander and rotation go back.
// "Reset All" then puts every slider back and keeps shapes, colour and toggles.
TEST_F(EmblemDialogTest, ResetButtons) {
  Record scrambled{};
  for (int slot = 0; slot < kSlotCount; ++slot) scrambled[slot] = 3 + slot % 17;
  scrambled[kOpacityLevels] = EncodeRange(90, 10);
  scrambled[kBackgroundColor] = (2 << 24) | 0x102030;  // an own colour reads back as written
  for (const LayerSlots& layer : kLayerSlots) {
    for (int slot : {layer.gap, layer.convexity, layer.visibility}) scrambled[slot] = kToggleOn;
  }
  const std::vector<std::vector<int>> layerSlots = {{0, 1, 4, 6, 8, 16}, {2, 3, 5, 7, 9, 17}, {31, 32, 33, 34, 35, 37}};
  std::vector<std::function<void()>> steps;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    steps.push_back([&] {
      for (int slot = 0; slot < kSlotCount; ++slot) Dialog().WriteControlValue(slot, scrambled[slot]);
    });
    steps.push_back([&, layer] { Click(kResetLayerButtons[layer]); });
    steps.push_back([&, layer] {
      SCOPED_TRACE(::testing::Message() << "layer " << layer + 1);
      const Record after = Controls();
      std::vector<int> changed;
      for (int slot = 0; slot < kSlotCount; ++slot) {
        if (after[slot] != scrambled[slot]) changed.push_back(slot);
      }
      EXPECT_EQ(changed, layerSlots[layer]);
    });
  }
  steps.push_back([&] { Click(kResetAllButton); });
  steps.push_back([&] {
    const Record after = Controls();
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const ResetRule& rule = kCrestmarkParameters[slot].reset;
      EXPECT_EQ(after[slot], rule.resets ? rule.value : scrambled[slot]) << "slot " << slot;
    }
    EXPECT_EQ(after[kOpacityLevels], EncodeRange(100, 0));
    EXPECT_EQ(after[kLightAngle], 25);
    EXPECT_EQ(after[kViewAngle], 0);
    Click(kCancelButton);
  });
  EXPECT_EQ(Run(steps).result, -128);
}

// The random buttons write into the controls what the commands allow, and
// the record packed from them gives the same values back.
TEST_F(EmblemDialogTest, RandomButtons) {
  Record before{};
  std::vector<std::function<void()>> steps;
  for (int round = 0; round < 5; ++round) {
    steps.push_back([&] { Click(kRandomButton); });
    steps.push_back([&] {
      const Record r = Controls();
      EXPECT_EQ(r[kLayer1Visibility], kToggleOn);
      EXPECT_EQ(r[kLayer2Visibility], kToggleOn);
      EXPECT_GE(r[kLayer1Shape], 4);
      EXPECT_GE(r[kLayer2Shape], 4);
      before = r;
      Click(kShapeVariationsButton);
    });
    steps.push_back([&] {
      const Record r = Controls();
      for (const LayerSlots& layer : kLayerSlots) {
        EXPECT_EQ(r[layer.shape], before[layer.shape]);
        EXPECT_EQ(r[layer.gap], before[layer.gap]);
        EXPECT_EQ(r[layer.convexity], before[layer.convexity]);
        EXPECT_EQ(r[layer.visibility], before[layer.visibility]);
      }
      Click(kLightShadowButton);
    });
    steps.push_back([&] {
      const Record r = Controls();
      EXPECT_GE(r[kRefraction], 20);
      EXPECT_LE(r[kRefraction], 90);
      PackControls(Dialog().workbench());
      UnpackRecord(Dialog().workbench());
      for (int slot = 0; slot < kSlotCount; ++slot) {
        EXPECT_EQ(Dialog().workbench().params[slot], r[slot]) << "slot " << slot;
      }
    });
  }
  steps.push_back([&] { Click(kApplyButton); });
  EXPECT_EQ(Run(steps).result, 0);
}

// A shape picked in a gallery's popup (shape k in column k % 4, row k / 4 of
// cells 44 x 36 pixels from (9, 5)) sets that layer's shape alone and reports
// 300 (layers 1 and 3) or 302 (layer 2).
TEST_F(EmblemDialogTest, ShapesPickedInTheGalleries) {
  const platform::Point galleries[kLayerCount] = {{548, 44}, {548, 114}, {548, 184}};
  const int picks[kLayerCount] = {9, 22, 2};
  Record before{};
  std::vector<std::function<void()>> steps;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    steps.push_back([&, layer] {
      before = Controls();
      seen.notifications.clear();
      Click(galleries[layer]);
    });
    steps.push_back([&, layer] {
      ASSERT_NE(Dialog().Context().openPopup, nullptr);
      const platform::Window popup = platform::headless::OpenDialogs().back();
      const int k = picks[layer];
      platform::headless::Click(popup, {9 + 44 * (k % 4) + 13, 5 + 36 * (k / 4) + 13});
    });
    steps.push_back([&, layer] {
      SCOPED_TRACE(::testing::Message() << "layer " << layer + 1);
      Record expected = before;
      expected[kLayerSlots[layer].shape] = picks[layer];
      EXPECT_EQ(Controls(), expected);
      const std::int32_t reported = layer == 1 ? 302 : 300;
      EXPECT_NE(std::find(seen.notifications.begin(), seen.notifications.end(), reported), seen.notifications.end());
    });
  }
  steps.push_back([&] { Click(kCancelButton); });
  EXPECT_EQ(Run(steps).result, -128);
}

// How the dialog ends: Apply 0, Cancel -128, and -108 when a render after a
// command of its own (a layer's reset) cannot get its memory.
TEST_F(EmblemDialogTest, Results) {
  struct Case {
    const char* what;
    std::vector<platform::Point> clicks;
    bool failPasses;
    std::int16_t result;
  };
  const std::vector<Case> cases = {
      {"Apply", {kApplyButton}, false, 0},
      {"Cancel", {kCancelButton}, false, -128},
      {"a failing render after Reset Layer", {kResetLayerButtons[0]}, true, -108},
      {"a failing render after a random roll", {kRandomButton}, true, -108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    definition = &kFailableCrestmark;
    gFailPasses = false;
    std::vector<std::function<void()>> steps;
    for (const platform::Point& at : c.clicks) {
      steps.push_back([&, at] {
        gFailPasses = c.failPasses;
        Click(at);
      });
    }
    EXPECT_EQ(Run(steps).result, c.result);
    gFailPasses = false;
  }
}

// A right click on a shape gallery reports 301 (layers 1 and 3) or 303
// (layer 2), which only renders: no setting changes.
TEST_F(EmblemDialogTest, RightClickOnAGalleryOnlyRenders) {
  const platform::Point galleries[kLayerCount] = {{548, 44}, {548, 114}, {548, 184}};
  Record before{};
  std::vector<std::function<void()>> steps;
  steps.push_back([&] {
    before = Controls();
    seen.notifications.clear();
    for (const platform::Point& at : galleries) {
      Press(at, platform::kWmRButtonDown);
      Release(at, platform::kWmRButtonUp);
    }
  });
  steps.push_back([&] {
    std::vector<std::int32_t> galleryNotes;  // (the preview reports the mouse too)
    for (std::int32_t n : seen.notifications) {
      if (n >= 300 && n <= 303) galleryNotes.push_back(n);
    }
    EXPECT_EQ(galleryNotes, (std::vector<std::int32_t>{301, 303, 301}));
    EXPECT_EQ(Controls(), before);
    EXPECT_EQ(Dialog().Context().openPopup, nullptr);
    Click(kCancelButton);
  });
  EXPECT_EQ(Run(steps).result, -128);
}

}  // namespace
}  // namespace corvane::crestmark
