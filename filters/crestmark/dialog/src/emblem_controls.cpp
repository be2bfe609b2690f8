/*
 * Builds the emblem dialog's controls from fixed layout data. Each parameter slot maps either to a
 * part of one of the three layers or to a global setting, and gets a slider, gallery selector,
 * toggle or colour selector at fixed coordinates. Layer controls are placed relative to kLayerTop,
 * so each layer's set is the previous one's moved down by 70 pixels. The other functions add
 * buttons and frames whose commands the dialog's Command handler decodes. RedrawVisibilityToggles
 * finds controls again by slot number, so controls must be created in slot order.
 */
#include "emblem_controls.h"

#include <cstdint>
#include <string_view>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/emblem_dialog.h"
#include "corvane/crestmark/shape_icons.h"
#include "corvane/kit/bitmap_button.h"
#include "corvane/kit/colour_selector.h"
#include "corvane/kit/group_frame.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/selector.h"
#include "corvane/kit/slider.h"

namespace corvane::crestmark {
namespace {

using kit::AddControl;
using kit::PackPlacement;
using platform::Point;
using platform::Rect;
using platform::Size;

// Pictures.
constexpr std::uint32_t kThumb = 121;
constexpr std::uint32_t kVisibilityStrip = 217;  // crossed-out eye, eye; each also pressed
constexpr std::uint32_t kConvexityStrip = 218;   // raised, pressed in; each also pressed
constexpr std::uint32_t kGapStrip = 220;         // every cell, every other cell; each also pressed
constexpr std::uint32_t kResetAllPicture = 219;
constexpr std::uint32_t kResetLayerPicture = 666;
constexpr std::uint32_t kVariationsPicture = 212;
// The toggle strips' cells are 16 pixels square.
constexpr int kToggleCell = 16;

// Slider styles.
constexpr std::uint32_t kCentredBoxed = kit::Slider::kCentred | kit::Slider::kBoxed;
constexpr std::uint32_t kQuarterBoxed = kit::Slider::kQuarter | kit::Slider::kBoxed;
constexpr std::uint32_t kRangeBoxed = kit::Slider::kRange | kit::Slider::kBoxed | kit::Slider::kNoReset;

// A momentary two-state selector: 0 off, 2 on, 1 and 3 while pressed.
constexpr std::int32_t kToggleLast = -3;

// Each layer's group starts at its own height; its eye sits above it.
constexpr int kLayerTop[kLayerCount] = {29, 99, 169};

// The layer sliders carry no label; where it would go differs per layer.
struct LabelPlaces {
  std::uint32_t layer[kLayerCount];
};
// Indexed by layer. Layers 0 and 2 share their places, while layer 1 puts every label at (5, 18).
// The shift labels of layers 0 and 2 are packed as (0, 0).
constexpr LabelPlaces kShiftLabels{{PackPlacement(0, 0), PackPlacement(5, 18), PackPlacement(0, 0)}};
constexpr LabelPlaces kIntensityLabels{{PackPlacement(88, 18), PackPlacement(5, 18), PackPlacement(88, 18)}};
constexpr LabelPlaces kSliderLabels{{PackPlacement(87, 18), PackPlacement(5, 18), PackPlacement(87, 18)}};

// kNone marks a slot that belongs to no layer. It is also the default, so FindLayerControl's
// fallback result sends the slot to the global branch.
enum class LayerPart { kShiftVertical, kShiftHorizontal, kIntensity, kFrequency, kExpander, kShape, kRotation, kGap,
                       kConvexity, kVisibility, kNone };

struct LayerControl {
  int layer = 0;
  LayerPart part = LayerPart::kNone;
};

// Scans the layers in order and, within each layer, the ten parts in the order listed, returning
// the first part whose slot equals `slot`. If two parts shared a slot, the earlier one would win.
// Any slot not found in kLayerSlots yields {0, kNone}.
LayerControl FindLayerControl(int slot) {
  for (int layer = 0; layer < kLayerCount; ++layer) {
    const LayerSlots& s = kLayerSlots[layer];
    const std::pair<int, LayerPart> parts[] = {
        {s.shiftVertical, LayerPart::kShiftVertical}, {s.shiftHorizontal, LayerPart::kShiftHorizontal},
        {s.intensity, LayerPart::kIntensity},         {s.frequency, LayerPart::kFrequency},
        {s.expander, LayerPart::kExpander},           {s.shape, LayerPart::kShape},
        {s.rotation, LayerPart::kRotation},           {s.gap, LayerPart::kGap},
        {s.convexity, LayerPart::kConvexity},         {s.visibility, LayerPart::kVisibility}};
    for (const auto& [partSlot, part] : parts) {
      if (partSlot == slot) return {layer, part};
    }
  }
  return {};
}

// Every slider uses the same kThumb picture. Only layer intensity overrides the default
// kSettingChanged command.
void AddSlider(kit::DialogContext& c, Point track, Size length, std::uint32_t style, std::uint32_t valueText,
               std::string_view label, std::uint32_t labelPlace, std::string_view hint,
               std::int32_t command = kSettingChanged) {
  AddControl<kit::Slider>(c, kThumb, track, length, style, valueText, label, labelPlace, hint, command);
}

// Adds a 16-pixel square selector over `strip` with values 0 to kToggleLast and no label text.
// Only the visibility toggle passes a non-zero style, kit::kSelectorKeyed.
void AddToggle(kit::DialogContext& c, Point at, std::uint32_t strip, std::string_view hint, std::uint32_t style) {
  AddControl<kit::Selector>(c, Rect{at.x, at.y, at.x + kToggleCell, at.y + kToggleCell}, strip, PackPlacement(18, 0),
                            "", 0, kToggleLast, hint, kSettingChanged, style);
}

void AddLayerControl(kit::DialogContext& c, LayerControl control) {
  // All positions are offsets from the layer's top. For layer 1 (top 99), the horizontal shift
  // sits at y 141, frequency at 113, rotation at 127 and the eye at 81.
  const int layer = control.layer, top = kLayerTop[layer];
  // Layer 1 is the odd one: its intensity reports plain kSettingChanged and its gallery reports
  // kLayer2ShapePicked. Layers 0 and 2 report kIntensityChanged and kShapePicked instead.
  const bool secondLayer = layer == 1;
  switch (control.part) {
    case LayerPart::kShiftVertical:
      AddSlider(c, {521, top}, {0, 40}, kCentredBoxed, PackPlacement(-8, 17), "", kShiftLabels.layer[layer],
                "Shape Shift vertical");
      break;
    case LayerPart::kShiftHorizontal:
      AddSlider(c, {533, top + 42}, {40, 0}, kCentredBoxed, PackPlacement(44, 7), "", kShiftLabels.layer[layer],
                "Shape Shift horizontal");
      break;
    case LayerPart::kIntensity:
      AddSlider(c, {603, top}, {100, 0}, kCentredBoxed, PackPlacement(104, 7), "", kIntensityLabels.layer[layer],
                "Shape Intensity", secondLayer ? kSettingChanged : kIntensityChanged);
      break;
    case LayerPart::kFrequency:
      AddSlider(c, {603, top + 14}, {100, 0}, kCentredBoxed, PackPlacement(104, 7), "", kSliderLabels.layer[layer],
                "Shape Frequency");
      break;
    case LayerPart::kRotation:
      AddSlider(c, {603, top + 28}, {100, 0}, kCentredBoxed, PackPlacement(104, 7), "", kSliderLabels.layer[layer],
                "Rotates the Shape");
      break;
    case LayerPart::kExpander:
      AddSlider(c, {603, top + 42}, {100, 0}, kCentredBoxed, PackPlacement(104, 7), "", kSliderLabels.layer[layer],
                "Shape Expander");
      break;
    case LayerPart::kShape:
      // Every layer's gallery draws from the shared kShapeIconCanvas, so icons painted once
      // through the kLayer1Shape gallery appear in all three. Values run from 0 to kShapeCount -
      // 1.
      AddControl<kit::Selector>(c, Rect{535, top + 2, 535 + kit::kGalleryCell, top + 2 + kit::kGalleryCell},
                                kShapeIconCanvas, PackPlacement(6, 16), "", 0, kShapeCount - 1, "Shape selector",
                                secondLayer ? kLayer2ShapePicked : kShapePicked, kit::kSelectorGallery);
      break;
    case LayerPart::kConvexity:
      AddToggle(c, {571, top}, kConvexityStrip, "Shape Convexity", 0);
      break;
    case LayerPart::kGap:
      AddToggle(c, {571, top + 17}, kGapStrip, "Gap on/off", 0);
      break;
    case LayerPart::kVisibility:
      // Placed at top - 18, above the layer group. This is where the gallery writes its number,
      // which is why the dialog redraws this toggle after a shape is picked.
      AddToggle(c, {540, top - 18}, kVisibilityStrip, "Layer Visibility", kit::kSelectorKeyed);
      break;
    case LayerPart::kNone:
      break;
  }
}

// The global group below the layers.
void AddGlobalControl(kit::DialogContext& c, int slot) {
  // A slot that matches no case adds no control, and this includes any layer slot passed here
  // directly.
  switch (slot) {
    case kBackgroundColor:
      // The only control here that reports kColourChanged rather than a slider's kSettingChanged.
      AddControl<kit::ColourSelector>(c, Rect{685, 370, 695, 380}, kColourChanged, "Background Color selector");
      break;
    case kViewAngle:
      AddSlider(c, {521, 405}, {0, 100}, kCentredBoxed, PackPlacement(-8, -106), "", PackPlacement(5, 18),
                "View Angle");
      break;
    case kRefraction:
      AddSlider(c, {541, 287}, {100, 0}, kQuarterBoxed, PackPlacement(-28, 7), "Refraction", PackPlacement(25, 18),
                "Refraction");
      break;
    case kOpacityLevels:
      AddSlider(c, {541, 375}, {100, 0}, kRangeBoxed, PackPlacement(108, 7), "Opacity", PackPlacement(32, 18),
                "Opacity Levels");
      break;
    case kShadowDensity:
      AddSlider(c, {541, 265}, {100, 0}, kCentredBoxed, PackPlacement(-28, 7), "Darkness", PackPlacement(25, 18),
                "Shadow Density");
      break;
    case kBrightnessOfEffect:
      AddSlider(c, {541, 243}, {100, 0}, kCentredBoxed, PackPlacement(-28, 7), "Brightness", PackPlacement(25, 18),
                "Brightness of Effect");
      break;
    case kGlobalFrequency:
      AddSlider(c, {541, 309}, {100, 0}, kCentredBoxed, PackPlacement(-28, 7), "Frequency", PackPlacement(25, 18),
                "Global Frequency");
      break;
    case kGlobalRotation:
      AddSlider(c, {541, 331}, {100, 0}, kCentredBoxed, PackPlacement(-28, 7), "Rotation", PackPlacement(25, 18),
                "Global Rotation");
      break;
    case kLightAngle:
      AddSlider(c, {541, 353}, {100, 0}, kCentredBoxed, PackPlacement(-28, 7), "Light", PackPlacement(25, 18),
                "Light Angle");
      break;
    case kOpacityLowFuzziness:
      // The low and high fuzziness sliders share row 391 as two 40-pixel tracks, 541 to 581 and
      // 601 to 641. Only the low one gets a label place.
      AddSlider(c, {541, 391}, {40, 0}, kCentredBoxed, PackPlacement(-28, 7), "", PackPlacement(40, 18),
                "Opacity Low Level Fuzzness");
      break;
    case kOpacityHighFuzziness:
      AddSlider(c, {601, 391}, {40, 0}, kCentredBoxed, PackPlacement(48, 7), "", PackPlacement(0, 0),
                "Opacity High Level Fuzzness");
      break;
    default:
      break;
  }
}

// A button that looks pressed by moving its picture a pixel down and right.
void AddButton(kit::DialogContext& c, Point at, std::uint32_t picture, std::int32_t command, std::string_view hint) {
  // The same picture is passed for both states, so the pressed look comes only from the one-pixel
  // move.
  AddControl<kit::BitmapButton>(c, Rect{at.x, at.y, at.x, at.y}, picture, picture, command, hint);
}

}  // namespace

// Layer parts take precedence: a slot is treated as global only when FindLayerControl finds no
// layer part for it.
void AddParameterControl(kit::DialogContext& context, int slot) {
  const LayerControl layerControl = FindLayerControl(slot);
  if (layerControl.part != LayerPart::kNone) {
    AddLayerControl(context, layerControl);
  } else {
    AddGlobalControl(context, slot);
  }
}

void AddResetAllButton(kit::DialogContext& context) {
  AddButton(context, {684, 230}, kResetAllPicture, kResetAll, "Reset All");
}

void AddWaveformFrames(kit::DialogContext& context) {
  // Adds two identical 109 by 53 frames, 121 pixels apart, at y 537. If a frame fails to be
  // created, the loop skips it and carries on with the next.
  for (int left : {48, 169}) {
    auto* frame = AddControl<kit::GroupFrame>(context, Rect{left, 537, left + 109, 537 + 53}, "Waveform Diagram");
    if (frame == nullptr) continue;
    frame->SetEnabled(true);
    frame->SetShown(false);
  }
}

void AddResetLayerButton(kit::DialogContext& context, int layer) {
  // The command is kResetLayer1 + layer, and the dialog recovers the layer by subtraction. For
  // example, layer 2 gets kResetLayer1 + 2 at y 162. The three reset commands must therefore stay
  // consecutive.
  AddButton(context, {729, kLayerTop[layer] - 7}, kResetLayerPicture, kResetLayer1 + layer, "Reset Layer Settings");
}

void AddVariationButtons(kit::DialogContext& context) {
  AddButton(context, {561, 423}, kVariationsPicture, kShapeVariations, "Shape Variations");
  AddButton(context, {624, 423}, kVariationsPicture, kLightShadowVariations, "Light/Shadow Variations");
}

void AddLayerFrame(kit::DialogContext& context, int layer) {
  const int top = kLayerTop[layer];
  // A 29-pixel square at x 533 that frames the gallery cell placed at (535, top + 2).
  AddControl<kit::GroupFrame>(context, Rect{533, top, 533 + 29, top + 29}, "");
}

void RedrawVisibilityToggles(kit::DialogContext& context) {
  for (const LayerSlots& layer : kLayerSlots) {
    // Looks each toggle up by its visibility slot number, which relies on controls being created
    // in slot order. A missing control is skipped.
    if (kit::Control* toggle = context.ControlAt(layer.visibility)) toggle->Redraw();
  }
}

}  // namespace corvane::crestmark
