/*
 * Defines Aqualume's parameter table and derives the record field table from it. kRows gives each
 * slot its control kind, value range and bit width. kRecordOrder lists the slots in the order
 * their fields appear in a stored record; it differs from slot order only in grouping wave I's
 * intensity, frequency, decay, sweep and shape ahead of wave II's. MakeFieldEntries combines the
 * two tables, and compile-time checks hold the layout and its 243-bit total before both tables are
 * exported.
 */
#include "corvane/aqualume/aqualume_params.h"

namespace corvane::aqualume {
namespace {

using enum ControlKind;

// Placements run 0..198 and take 9 bits each in the rows below, so the four of them fill 36 bits.
constexpr ValueRange kPlacement{0, 198};
constexpr ValueRange kPercent{0, 100};
constexpr ValueRange kPadAxis{0, 50};
// One number for each of the twenty WaveShape values before kWaveShapeCount; the 6-bit field could
// hold up to 63.
constexpr ValueRange kWaveShapes{0, 19};
// The 4-bit spirality field holds 0..15, so it also has room for the 10 the random generator may
// store.
constexpr ValueRange kSpiralities{0, 9};

// Listed in slot order. The width is the fifth argument; changing one moves every later field of a
// record and must keep the total asserted below.
constexpr std::array<ParameterRow, kSlotCount> kRows = {{
    Parameter(kWave1PlacementVertical, "Wave1PlacementVertical", kVerticalSlider, kPlacement, 9, kKeepsValue),
    Parameter(kWave1PlacementHorizontal, "Wave1PlacementHorizontal", kSlider, kPlacement, 9, kKeepsValue),
    Parameter(kWave2PlacementVertical, "Wave2PlacementVertical", kVerticalSlider, kPlacement, 9, kKeepsValue),
    Parameter(kWave2PlacementHorizontal, "Wave2PlacementHorizontal", kSlider, kPlacement, 9, kKeepsValue),
    Parameter(kWave1Intensity, "Wave1Intensity", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave2Intensity, "Wave2Intensity", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave1Frequency, "Wave1Frequency", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave2Frequency, "Wave2Frequency", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave1Decay, "Wave1Decay", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave2Decay, "Wave2Decay", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave1Sweep, "Wave1Sweep", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave2Sweep, "Wave2Sweep", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave1Shape, "Wave1Shape", kSelector, kWaveShapes, 6, kKeepsValue),
    Parameter(kWave2Shape, "Wave2Shape", kSelector, kWaveShapes, 6, kKeepsValue),
    Parameter(kLighting, "Lighting", kPad, kPadAxis, 14, kKeepsValue),
    Parameter(kBrightnessCorrection, "BrightnessCorrection", kRangeSlider, kPercent, 16, kKeepsValue),
    Parameter(kBackgroundColor, "BackgroundColor", kColour, kNoRange, 26, kKeepsValue),
    Parameter(kViewAngle, "ViewAngle", kVerticalSlider, kPercent, 7, kKeepsValue),
    Parameter(kRefraction, "Refraction", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kDifferentialShadowing, "DifferentialShadowing", kPad, kPadAxis, 14, kKeepsValue),
    Parameter(kWave1Rotation, "Wave1Rotation", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave2Rotation, "Wave2Rotation", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave1Expander, "Wave1Expander", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave2Expander, "Wave2Expander", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kContrast, "Contrast", kSlider, kPercent, 7, kKeepsValue),
    Parameter(kWave1Spirality, "Wave1Spirality", kSelector, kSpiralities, 4, kKeepsValue),
    Parameter(kWave2Spirality, "Wave2Spirality", kSelector, kSpiralities, 4, kKeepsValue),
    Parameter(kWave1Visibility, "Wave1Visibility", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kWave2Visibility, "Wave2Visibility", kToggle, kToggleRange, 4, kKeepsValue),
    Parameter(kTransparencyMask, "TransparencyMask", kToggle, kToggleRange, 2, kKeepsValue),
    Parameter(kShowEdges, "ShowEdges", kToggle, kToggleRange, 2, kKeepsValue),
}};

// The order of the fields in a record: each wave's first sliders and shape as a block.
constexpr std::array<std::uint8_t, 31> kRecordOrder = {
    kWave1PlacementVertical, kWave1PlacementHorizontal, kWave2PlacementVertical, kWave2PlacementHorizontal,
    kWave1Intensity,         kWave1Frequency,           kWave1Decay,             kWave1Sweep,
    kWave1Shape,             kWave2Intensity,           kWave2Frequency,         kWave2Decay,
    kWave2Sweep,             kWave2Shape,               kLighting,               kBrightnessCorrection,
    kBackgroundColor,        kViewAngle,                kRefraction,             kDifferentialShadowing,
    kWave1Rotation,          kWave2Rotation,            kWave1Expander,          kWave2Expander,
    kContrast,               kWave1Spirality,           kWave2Spirality,         kWave1Visibility,
    kWave2Visibility,        kTransparencyMask,         kShowEdges,
};

// One entry per slot, in kRecordOrder's order. BuildFactoryRecord walks the entries until it meets
// one whose slot is kFieldTableEnd, so the array has to end with such an entry.
constexpr auto kEntries = MakeFieldEntries(kRows, kRecordOrder);

// A mismatch between the rows and the record order fails the build instead of producing a bad
// table.
static_assert(IsConsistentLayout(kRows, kRecordOrder));
// 243 is made of 4×9 placement bits, 15×7 for the 7-bit sliders, 2×14 for the two pads, 16 for
// brightness, 26 for colour, 2×6 for shapes, 2×4 for spiralities, 2×4 for visibilities and 2×2 for
// the toggles.
static_assert(CountFieldBits(kEntries.data()) == 243);

}  // namespace

// These give the header's extern declarations their definitions; the constexpr rows are copied
// into the exported array.
const std::array<ParameterRow, kSlotCount> kAqualumeParameters = kRows;
// kEntries has static storage, so the pointer stays valid for the whole run.
const FieldTable kAqualumeFieldTable{kEntries.data()};

}  // namespace corvane::aqualume
