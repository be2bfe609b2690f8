/*
 * Declares the constant tables behind Tessaform's parameters. There is one row per ParamBlock
 * slot, giving its control kind, value range, stored bit width and reset rule. A separate list
 * gives the order in which stored slots appear in a record. Field entries are derived at compile
 * time from the rows taken in that order, and static assertions check the layout and its bit total
 * before both tables are exported through the header's extern declarations.
 */
#include "corvane/tessaform/tessaform_params.h"

namespace corvane::tessaform {
namespace {

using enum ControlKind;

// Shift sliders run 0..198 with 99 in the middle; their 8 bits hold up to 255, which covers 198.
constexpr ValueRange kShift{0, 198};
constexpr ValueRange kPercent{0, 100};
constexpr ValueRange kHalf{0, 50};
constexpr ValueRange kFuzziness{0, 40};
constexpr ValueRange kPadAxis{0, 50};

constexpr ResetRule kNeutral = ResetTo(50);
constexpr ResetRule kOff = ResetTo(kToggleOff);
// Both pad axes reset to 25, the middle of kPadAxis's 0..50, for Relief, Deformation and
// MeshDisplacement alike; the 14-bit width leaves room for two 7-bit axes.
constexpr ResetRule kCentredPad = ResetTo(EncodePad(25, 25));
// Shared by FrameSize, OpacityLevels and EffectLimiter; ImageBrightness encodes its own pair, (50,
// 0), instead.
constexpr ResetRule kFullRange = ResetTo(EncodeRange(100, 0));

// Rows appear in Slot order, so row n describes slot n; the selector button has width 0 and no
// range because it is never stored.
constexpr std::array<ParameterRow, kSlotCount> kRows = {{
    Parameter(kShiftVertical, "ShiftVertical", kVerticalSlider, kShift, 8, ResetTo(99)),
    Parameter(kShiftHorizontal, "ShiftHorizontal", kSlider, kShift, 8, ResetTo(99)),
    Parameter(kPatternId, "PatternId", kHolder, kAnyInt32, 32, kKeepsValue),
    Parameter(kPatternSelector, "PatternSelector", kButton, kNoRange, 0, kKeepsValue),
    Parameter(kOneToOne, "OneToOne", kToggle, kToggleRange, 2, kOff),
    Parameter(kScaling, "Scaling", kSlider, kPercent, 7, ResetTo(25)),
    Parameter(kRotation, "Rotation", kSlider, kPercent, 7, ResetTo(25)),
    Parameter(kPatternHue, "PatternHue", kSlider, kPercent, 7, kNeutral),
    Parameter(kPatternSaturation, "PatternSaturation", kSlider, kPercent, 7, kNeutral),
    Parameter(kPatternBrightness, "PatternBrightness", kSlider, kPercent, 7, kNeutral),
    Parameter(kImageHue, "ImageHue", kSlider, kPercent, 7, kNeutral),
    Parameter(kImageSaturation, "ImageSaturation", kSlider, kPercent, 7, kNeutral),
    Parameter(kImageBrightness, "ImageBrightness", kRangeSlider, kPercent, 18, ResetTo(EncodeRange(50, 0))),
    Parameter(kSingleFrame, "SingleFrame", kToggle, kToggleRange, 2, kOff),
    Parameter(kFrameShape, "FrameShape", kSelector, {0, 7}, 6, ResetTo(0)),
    Parameter(kFrameSize, "FrameSize", kRangeSlider, kPercent, 18, kFullRange),
    Parameter(kTextureSideFuzziness, "TextureSideFuzziness", kSlider, kFuzziness, 7, ResetTo(0)),
    Parameter(kTexturePlacement, "TexturePlacement", kToggle, kToggleRange, 2, kOff),
    Parameter(kFrameProportion, "FrameProportion", kSlider, kPercent, 7, ResetTo(0)),
    Parameter(kInnerSideFuzziness, "InnerSideFuzziness", kSlider, kFuzziness, 7, ResetTo(0)),
    Parameter(kBackgroundColor, "BackgroundColor", kColour, kNoRange, 26, kKeepsValue),
    Parameter(kOpacityLevels, "OpacityLevels", kRangeSlider, kPercent, 18, kFullRange),
    Parameter(kOpacityLowFuzziness, "OpacityLowFuzziness", kSlider, kFuzziness, 7, ResetTo(20)),
    Parameter(kOpacityHighFuzziness, "OpacityHighFuzziness", kSlider, kFuzziness, 7, ResetTo(20)),
    Parameter(kRelief, "Relief", kPad, kPadAxis, 14, kCentredPad),
    Parameter(kPatternBlur, "PatternBlur", kSlider, kHalf, 7, ResetTo(5)),
    Parameter(kDeformation, "Deformation", kPad, kPadAxis, 14, kCentredPad),
    Parameter(kMeshDisplacement, "MeshDisplacement", kPad, kPadAxis, 14, kCentredPad),
    Parameter(kMeshSmoothness, "MeshSmoothness", kSlider, kHalf, 7, ResetTo(5)),
    Parameter(kInvertNuances, "InvertNuances", kToggle, kToggleRange, 2, kOff),
    Parameter(kNuanceDark, "NuanceDark", kSlider, kHalf, 7, ResetTo(50)),
    Parameter(kNuanceBright, "NuanceBright", kSlider, kHalf, 7, ResetTo(0)),
    Parameter(kEffectLimiter, "EffectLimiter", kRangeSlider, kPercent, 18, kFullRange),
    Parameter(kDeformationMode, "DeformationMode", kSelector, {0, 1}, 4, ResetTo(1)),
    Parameter(kPerspective, "Perspective", kVerticalSlider, kPercent, 7, ResetTo(0)),
}};

// Every stored slot in slot order (the pattern selector is not stored).
constexpr std::array<std::uint8_t, 34> kRecordOrder = {
    kShiftVertical,      kShiftHorizontal,     kPatternId,         kOneToOne,
    kScaling,            kRotation,            kPatternHue,        kPatternSaturation,
    kPatternBrightness,  kImageHue,            kImageSaturation,   kImageBrightness,
    kSingleFrame,        kFrameShape,          kFrameSize,         kTextureSideFuzziness,
    kTexturePlacement,   kFrameProportion,     kInnerSideFuzziness, kBackgroundColor,
    kOpacityLevels,      kOpacityLowFuzziness, kOpacityHighFuzziness, kRelief,
    kPatternBlur,        kDeformation,         kMeshDisplacement,  kMeshSmoothness,
    kInvertNuances,      kNuanceDark,          kNuanceBright,      kEffectLimiter,
    kDeformationMode,    kPerspective,
};

// Built at compile time from kRows, taken in kRecordOrder's sequence rather than slot order.
constexpr auto kEntries = MakeFieldEntries(kRows, kRecordOrder);

static_assert(IsConsistentLayout(kRows, kRecordOrder));
// 325 is the sum of the 34 stored widths, starting 8 + 8 + 32 for the two shifts and the pattern
// identifier, then 2 for OneToOne; changing a stored width or the recorded slots means this number
// must change with it.
static_assert(CountFieldBits(kEntries.data()) == 325);

}  // namespace

const std::array<ParameterRow, kSlotCount> kTessaformParameters = kRows;
// kEntries has static storage for the whole program, so the table's pointer into it stays valid.
const FieldTable kTessaformFieldTable{kEntries.data()};

}  // namespace corvane::tessaform
