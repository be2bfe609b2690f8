// Where Aqualume's main dialog puts its controls (pixels of the 776 x 546
// client area) and what they say. Row i of kParameterPlaces is the control
// of parameter slot i; its kind, range and encoding come from the filter's
// parameter table.
#pragma once

#include <array>
#include <cstdint>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/generator_commands.h"
#include "corvane/kit/placement.h"
#include "corvane/kit/slider.h"
#include "corvane/platform/surface.h"

namespace corvane::aqualume {

// Notifications of the dialog's controls.
inline constexpr std::int32_t kNotifyValueChanged = 2000;
inline constexpr std::int32_t kNotifyWave1Intensity = 2001;  // handled as 2000
inline constexpr std::int32_t kNotifyBackgroundColour = 2016;
// A right click on a shape selector reports its number + 1 (generator_commands.h).
inline constexpr std::int32_t kNotifyWave1Shape = 300;
inline constexpr std::int32_t kNotifyWave2Shape = 302;

// Pictures.
inline constexpr std::uint32_t kSliderThumb = 121;
inline constexpr std::uint32_t kCheckBoxStrip = 128;
inline constexpr std::uint32_t kVariationsButton = 212;
inline constexpr std::uint32_t kSpiralityStrip = 216;
inline constexpr std::uint32_t kVisibilityStrip = 217;
// The waveshape sheet both shape selectors share: no resource, a 104 x 130
// canvas the dialog paints (width in bits 0-9, height in bits 16-25).
inline constexpr std::uint32_t kWaveshapeSheet = 0x80828068;

// Slider styles, as the kit names them: a centred readout shows the position
// less half the track, in a box beside the track; a plain one the position.
// Boxes keep every readout inside the client area whatever the thumb's place.
inline constexpr std::uint32_t kCentredReadout = kit::Slider::kCentred | kit::Slider::kBoxed;
inline constexpr std::uint32_t kPlainReadout = kit::Slider::kBoxed;
inline constexpr std::uint32_t kTwoValues = kit::Slider::kRange | kit::Slider::kBoxed | kit::Slider::kNoReset;

// One parameter control: its top-left (a slider's track start), its picture
// (a slider's thumb, a selector's strip or sheet), the slider style, where
// its readout and label go (kit::PackPlacement offsets: x to the right, y
// upwards from the position; a shape selector's readout is its number), its
// hint and what it reports.
struct ParameterPlace {
  platform::Point at;
  std::uint32_t picture;
  std::uint32_t style;
  kit::Placement readout;
  const char* label;
  kit::Placement labelAt;
  const char* hint;
  std::int32_t notification;
  bool hidden = false;  // created hidden and inactive
};

inline constexpr std::array<ParameterPlace, kSlotCount> kParameterPlaces = {{
    {{11, 48}, kSliderThumb, kCentredReadout, {-9, 18}, "", {0, 0}, "Wave-I Placement vertical", kNotifyValueChanged},
    {{66, 10}, kSliderThumb, kCentredReadout, {-24, 6}, "", {0, 0}, "Wave-I Placement horizontal", kNotifyValueChanged},
    {{538, 335}, kSliderThumb, kCentredReadout, {9, -191}, "", {5, 18}, "Wave-II Placement vertical", kNotifyValueChanged},
    {{328, 534}, kSliderThumb, kCentredReadout, {-24, 6}, "", {5, 18}, "Wave-II Placement horizontal", kNotifyValueChanged},
    {{540, 132}, kSliderThumb, kPlainReadout, {0, 17}, "Intensity", {88, 18}, "Wave-I Intensity", kNotifyWave1Intensity},
    {{667, 132}, kSliderThumb, kPlainReadout, {86, 17}, "", {0, 0}, "Wave-II Intensity", kNotifyValueChanged},
    {{540, 154}, kSliderThumb, kCentredReadout, {0, 17}, "Frequency", {87, 18}, "Wave-I Frequency", kNotifyValueChanged},
    {{667, 154}, kSliderThumb, kCentredReadout, {86, 17}, "", {0, 0}, "Wave-II Frequency", kNotifyValueChanged},
    {{540, 176}, kSliderThumb, kCentredReadout, {0, 17}, "Decay", {87, 18}, "Wave-I Decay", kNotifyValueChanged},
    {{667, 176}, kSliderThumb, kCentredReadout, {86, 17}, "", {0, 0}, "Wave-II Decay", kNotifyValueChanged},
    {{540, 198}, kSliderThumb, kCentredReadout, {0, 17}, "Sweep", {87, 18}, "Wave-I Sweep", kNotifyValueChanged},
    {{667, 198}, kSliderThumb, kCentredReadout, {86, 17}, "", {0, 0}, "Wave-II Sweep", kNotifyValueChanged},
    // The shape's number stands right of its cell, under the spirality
    // selector (above the cell the visibility eye would cover it).
    {{582, 82}, kWaveshapeSheet, 0, {32, -13}, "", {0, 0}, "Waveshape selector", kNotifyWave1Shape},
    {{682, 82}, kWaveshapeSheet, 0, {32, -13}, "", {0, 0}, "Waveshape selector", kNotifyWave2Shape},
    {{706, 351}, kSliderThumb, kCentredReadout, {7, 14}, "", {70, -18}, "Lighting Control", kNotifyValueChanged},
    {{580, 330}, kSliderThumb, kTwoValues, {108, 7}, "Brightness", {25, 18}, "Brightness Correction", kNotifyValueChanged},
    {{569, 12}, 0, 0, {0, 0}, "", {0, 0}, "Background Color selector", kNotifyBackgroundColour},
    {{538, 12}, kSliderThumb, kCentredReadout, {-26, 8}, "", {5, 18}, "View Angle", kNotifyValueChanged},
    {{580, 376}, kSliderThumb, kCentredReadout, {-28, 7}, "Refraction", {25, 18}, "Refraction", kNotifyValueChanged},
    // Stored with the others but never shown: created hidden, off the client area.
    {{806, 351}, kSliderThumb, kCentredReadout, {86, 17}, "", {70, -18}, "Differential Shadowing", kNotifyValueChanged, true},
    {{540, 220}, kSliderThumb, kCentredReadout, {0, 17}, "Rotate", {87, 18}, "Rotates Wave-I", kNotifyValueChanged},
    {{667, 220}, kSliderThumb, kCentredReadout, {86, 17}, "", {0, 0}, "Rotates Wave-II", kNotifyValueChanged},
    {{540, 242}, kSliderThumb, kCentredReadout, {0, 17}, "Expand", {87, 18}, "Wave-I Expander", kNotifyValueChanged},
    {{667, 242}, kSliderThumb, kCentredReadout, {86, 17}, "", {0, 0}, "Wave-II Expander", kNotifyValueChanged},
    {{580, 353}, kSliderThumb, kCentredReadout, {-28, 7}, "Contrast", {25, 18}, "Contrast ( shadowing )", kNotifyValueChanged},
    {{618, 80}, kSpiralityStrip, 0, {0, 0}, "", {18, 0}, "Spirality Multiplier", kNotifyValueChanged},
    {{718, 80}, kSpiralityStrip, 0, {0, 0}, "", {18, 0}, "Spirality Multiplier", kNotifyValueChanged},
    // The eyes name the two columns of wave controls.
    {{587, 62}, kVisibilityStrip, 0, {0, 0}, "Wave-I", {20, -2}, "Wave Visibility", kNotifyValueChanged},
    {{687, 62}, kVisibilityStrip, 0, {0, 0}, "Wave-II", {20, -2}, "Wave Visibility", kNotifyValueChanged},
    {{567, 32}, kCheckBoxStrip, 0, {0, 0}, "Mask", {18, 0}, "Transparency Mask", kNotifyValueChanged},
    {{587, 386}, kCheckBoxStrip, 0, {0, 0}, "Show Edges", {18, 0}, "Show Edges mode", kNotifyValueChanged},
}};

// The colour selector's swatch is 10 x 10. What a labelled toggle repaints
// while it is hidden: its cell and its label.
inline constexpr int kSwatchSize = 10;
inline constexpr platform::Size kLabelledToggleArea{80, 14};

// The two waveform diagrams: the hover frames around them, and where row i
// (-4..45) and column j (0..105) of a diagram land: (left + j, top + i).
inline constexpr platform::Rect kDiagramFrames[2] = {{538, 254, 647, 307}, {659, 254, 768, 307}};
inline constexpr platform::Point kDiagramOrigins[2] = {{540, 260}, {661, 260}};

// Controls after the parameter controls.
inline constexpr platform::Point kWaveVariationsButton{613, 436};
inline constexpr platform::Point kLightVariationsButton{676, 436};
inline constexpr platform::Rect kShapeFrames[2] = {{680, 80, 709, 109}, {580, 80, 609, 109}};

}  // namespace corvane::aqualume
