// Tessaform's parameter slots, record identity, parameter table and field table.
#pragma once

#include <array>
#include <cstdint>

#include "corvane/presets/field_table.h"
#include "corvane/presets/parameter_table.h"

namespace corvane::tessaform {

constexpr std::uint8_t kFilterId = 4;
constexpr std::uint8_t kRevision = 0;
inline constexpr char kRegistryKey[] = "Software\\Corvane\\Tessaform";

// ParamBlock slots; slot n is edited by the n-th control of the dialog. Kinds,
// ranges, widths and reset values are in kTessaformParameters.
enum Slot : int {
  kShiftVertical,  // 99 = centred
  kShiftHorizontal,
  kPatternId,        // 32-bit pattern identifier, set when a pattern is chosen
  kPatternSelector,  // shows the pattern; not stored in records
  kOneToOne,
  kScaling,
  kRotation,
  kPatternHue,
  kPatternSaturation,
  kPatternBrightness,
  kImageHue,
  kImageSaturation,
  kImageBrightness,
  kSingleFrame,
  kFrameShape,
  kFrameSize,
  kTextureSideFuzziness,
  kTexturePlacement,
  kFrameProportion,
  kInnerSideFuzziness,
  kBackgroundColor,
  kOpacityLevels,
  kOpacityLowFuzziness,
  kOpacityHighFuzziness,
  kRelief,
  kPatternBlur,
  kDeformation,
  kMeshDisplacement,
  kMeshSmoothness,
  kInvertNuances,
  kNuanceDark,
  kNuanceBright,
  kEffectLimiter,
  kDeformationMode,
  kPerspective,
  kSlotCount
};

// One row per slot; the reset values are those of "Reset All Settings".
extern const std::array<ParameterRow, kSlotCount> kTessaformParameters;

// 34 fields (slot 3 is not stored), 325 bits; the stream ends at bit 373.
extern const FieldTable kTessaformFieldTable;

}  // namespace corvane::tessaform

namespace corvane {
using tessaform::kTessaformFieldTable;
}  // namespace corvane
