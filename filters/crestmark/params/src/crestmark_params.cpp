/*
 * Defines the 41 parameter rows and derives from them the field table that packs the slots into a
 * preset record. kRows gives each slot, in slot order, its name, control kind, value range, bit
 * width and reset rule. kRecordOrder gives the order the fields take in a record, and
 * MakeFieldEntries joins the two into kEntries. Two static_asserts check the layout during the
 * build, and the exported kCrestmarkParameters and kCrestmarkFieldTable are built from these
 * private tables.
 */
#include "corvane/crestmark/crestmark_params.h"

namespace corvane::crestmark {
namespace {

using enum ControlKind;

// Shift sliders run 0..40, so kCentredShift's 20 sits in the middle; their 7-bit fields hold up to
// 127.
constexpr ValueRange kShift{0, 40};
constexpr ValueRange kPercent{0, 100};
// The fuzziness sliders share the shift range 0..40 and reset to its midpoint 20.
constexpr ValueRange kFuzziness{0, 40};
// One value per catalogue entry, 0..23, stored in a 6-bit field that could hold values up to 63.
constexpr ValueRange kShapes{0, 23};

constexpr ResetRule kCentredShift = ResetTo(20);
constexpr ResetRule kMiddle = ResetTo(50);

// Rows follow the Slot enum one for one, each naming its slot first. The widths here are the field
// widths in the record: 7 for sliders, 6 for selectors, 4 for toggles, 26 for the colour and 18
// for the opacity range.
constexpr std::array<ParameterRow, kSlotCount> kRows = {{
    Parameter(kLayer1ShiftVertical, "Layer1ShiftVertical", kVerticalSlider, kShift, 7, kCentredShift),
    Parameter(kLayer1ShiftHorizontal, "Layer1ShiftHorizontal", kSlider, kShift, 7, kCentredShift),
    Parameter(kLayer2ShiftVertical, "Layer2ShiftVertical", kVerticalSlider, kShift, 7, kCentredShift),
    Parameter(kLayer2ShiftHorizontal, "Layer2ShiftHorizontal", kSlider, kShift, 7, kCentredShift),
    Parameter(kLayer1Intensity, "Layer1Intensity", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer2Intensity, "Layer2Intensity", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer1Frequency, "Layer1Frequency", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer2Frequency, "Layer2Frequency", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer1Expander, "Layer1Expander", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer2Expander, "Layer2Expander", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer1Shape, "Layer1Shape", kSelector, kShapes, 6, kKeepsValue),
    Parameter(kLayer2Shape, "Layer2Shape", kSelector, kShapes, 6, kKeepsValue),
    Parameter(kBackgroundColor, "BackgroundColor", kColour, kNoRange, 26, kKeepsValue),
    Parameter(kViewAngle, "ViewAngle", kVerticalSlider, kPercent, 7, ResetTo(0)),
    Parameter(kRefraction, "Refraction", kSlider, kPercent, 7, ResetTo(25)),
    Parameter(kOpacityLevels, "OpacityLevels", kRangeSlider, kPercent, 18, ResetTo(EncodeRange(100, 0))),
    Parameter(kLayer1Rotation, "Layer1Rotation", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer2Rotation, "Layer2Rotation", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer1Gap, "Layer1Gap", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kLayer2Gap, "Layer2Gap", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kShadowDensity, "ShadowDensity", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer1Convexity, "Layer1Convexity", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kLayer2Convexity, "Layer2Convexity", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kLayer1Visibility, "Layer1Visibility", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kLayer2Visibility, "Layer2Visibility", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kBrightnessOfEffect, "BrightnessOfEffect", kSlider, kPercent, 7, kMiddle),
    Parameter(kGlobalFrequency, "GlobalFrequency", kSlider, kPercent, 7, kMiddle),
    Parameter(kGlobalRotation, "GlobalRotation", kSlider, kPercent, 7, kMiddle),
    Parameter(kLightAngle, "LightAngle", kSlider, kPercent, 7, ResetTo(25)),
    Parameter(kOpacityLowFuzziness, "OpacityLowFuzziness", kSlider, kFuzziness, 7, ResetTo(20)),
    Parameter(kOpacityHighFuzziness, "OpacityHighFuzziness", kSlider, kFuzziness, 7, ResetTo(20)),
    Parameter(kLayer3ShiftVertical, "Layer3ShiftVertical", kVerticalSlider, kShift, 7, kCentredShift),
    Parameter(kLayer3ShiftHorizontal, "Layer3ShiftHorizontal", kSlider, kShift, 7, kCentredShift),
    Parameter(kLayer3Intensity, "Layer3Intensity", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer3Frequency, "Layer3Frequency", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer3Expander, "Layer3Expander", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer3Shape, "Layer3Shape", kSelector, kShapes, 6, kKeepsValue),
    Parameter(kLayer3Rotation, "Layer3Rotation", kSlider, kPercent, 7, kMiddle),
    Parameter(kLayer3Gap, "Layer3Gap", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kLayer3Convexity, "Layer3Convexity", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kLayer3Visibility, "Layer3Visibility", kToggle, kToggleRange, 4, kKeepsValue),
}};

// The order of the fields in a record: the opacity levels moved behind the
// global sliders.
constexpr std::array<std::uint8_t, 41> kRecordOrder = {
    kLayer1ShiftVertical, kLayer1ShiftHorizontal, kLayer2ShiftVertical,  kLayer2ShiftHorizontal, kLayer1Intensity,
    kLayer1Frequency,     kLayer1Expander,        kLayer1Shape,          kLayer2Intensity,       kLayer2Frequency,
    kLayer2Expander,      kLayer2Shape,           kBackgroundColor,      kViewAngle,             kRefraction,
    kLayer1Rotation,      kLayer2Rotation,        kLayer1Gap,            kLayer2Gap,             kShadowDensity,
    kLayer1Convexity,     kLayer2Convexity,       kLayer1Visibility,     kLayer2Visibility,      kBrightnessOfEffect,
    kGlobalFrequency,     kGlobalRotation,        kLightAngle,           kOpacityLevels,         kOpacityLowFuzziness,
    kOpacityHighFuzziness, kLayer3ShiftVertical,  kLayer3ShiftHorizontal, kLayer3Intensity,      kLayer3Frequency,
    kLayer3Expander,      kLayer3Shape,           kLayer3Rotation,       kLayer3Gap,             kLayer3Convexity,
    kLayer3Visibility,
};

// Pairs each row with its record position. Besides moving the opacity levels, kRecordOrder groups
// each layer's intensity, frequency, expander and shape, where slots 4 to 11 alternate between
// layers 1 and 2.
constexpr auto kEntries = MakeFieldEntries(kRows, kRecordOrder);

// Both checks run during the build, so an edit to kRows or kRecordOrder that breaks the layout
// stops the build.
static_assert(IsConsistentLayout(kRows, kRecordOrder));
// 27 seven-bit fields give 189 bits, three 6-bit shapes 18, nine 4-bit toggles 36, plus the
// colour's 26 and the range's 18: 287.
static_assert(CountFieldBits(kEntries.data()) == 287);

}  // namespace

// An exported copy of kRows, element by element.
const std::array<ParameterRow, kSlotCount> kCrestmarkParameters = kRows;
// Holds kEntries.data(), a pointer into a namespace-scope array that lives as long as the program.
const FieldTable kCrestmarkFieldTable{kEntries.data()};

}  // namespace corvane::crestmark
