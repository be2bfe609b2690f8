// Tessaform's parameter slots, record identity, field table and factory records.
#pragma once

#include <array>
#include <cstdint>

#include "corvane/presets/field_table.h"
#include "corvane/presets/preset_record.h"

namespace corvane::tessaform {

constexpr std::uint8_t kFilterId = 4;
constexpr std::uint8_t kRevision = 0;
inline constexpr char kRegistryKey[] = "Software\\Corvane\\Tessaform";

// ParamBlock slots; slot n is edited by the n-th control of the dialog.
// Encodings: range slider (second << 9) | first; pad (y << 7) | x;
// colour (mode << 24) | (blue << 16) | (green << 8) | red; toggles 0 or 2.
enum Slot : int {
  kShiftVertical = 0,    // 0..198, 99 = centred
  kShiftHorizontal = 1,  // 0..198
  kPatternId = 2,        // 32-bit pattern identifier
  kPatternSelector = 3,  // not stored in records
  kOneToOne = 4,
  kScaling = 5,
  kRotation = 6,
  kPatternHue = 7,
  kPatternSaturation = 8,
  kPatternBrightness = 9,
  kImageHue = 10,
  kImageSaturation = 11,
  kImageBrightness = 12,  // range slider
  kSingleFrame = 13,
  kFrameShape = 14,  // 0..7
  kFrameSize = 15,   // range slider
  kTextureSideFuzziness = 16,
  kTexturePlacement = 17,
  kFrameProportion = 18,
  kInnerSideFuzziness = 19,
  kBackgroundColor = 20,
  kOpacityLevels = 21,  // range slider
  kOpacityLowFuzziness = 22,
  kOpacityHighFuzziness = 23,
  kRelief = 24,  // pad
  kPatternBlur = 25,
  kDeformation = 26,       // pad
  kMeshDisplacement = 27,  // pad
  kMeshSmoothness = 28,
  kInvertNuances = 29,
  kNuanceDark = 30,
  kNuanceBright = 31,
  kEffectLimiter = 32,  // range slider
  kDeformationMode = 33,
  kPerspective = 34,
};

constexpr int kSlotCount = 35;

// 34 fields (slot 3 is not stored), 325 bits; the stream ends at bit 373.
extern const FieldTable kTessaformFieldTable;

// The ten factory presets in resource-name order; the single source of the
// bytes that the filter file carries.
constexpr int kFactoryRecordCount = 10;
extern const std::array<FactoryRecord, kFactoryRecordCount> kTessaformFactoryRecords;

}  // namespace corvane::tessaform

namespace corvane {
using tessaform::kTessaformFactoryRecords;
using tessaform::kTessaformFieldTable;
}  // namespace corvane
