// Aqualume's parameter slots, record identity, parameter table and field table.
#pragma once

#include <array>
#include <cstdint>

#include "corvane/presets/field_table.h"
#include "corvane/presets/parameter_table.h"

namespace corvane::aqualume {

constexpr std::uint8_t kFilterId = 3;
constexpr std::uint8_t kRevision = 2;
inline constexpr char kRegistryKey[] = "Software\\Corvane\\Aqualume";

// ParamBlock slots; slot n is edited by the n-th control of the dialog. Kinds,
// ranges and widths are in kAqualumeParameters.
enum Slot : int {
  kWave1PlacementVertical,
  kWave1PlacementHorizontal,
  kWave2PlacementVertical,
  kWave2PlacementHorizontal,
  kWave1Intensity,
  kWave2Intensity,
  kWave1Frequency,
  kWave2Frequency,
  kWave1Decay,
  kWave2Decay,
  kWave1Sweep,
  kWave2Sweep,
  kWave1Shape,
  kWave2Shape,
  kLighting,
  kBrightnessCorrection,
  kBackgroundColor,
  kViewAngle,
  kRefraction,
  kDifferentialShadowing,  // a hidden pad: stored, drives nothing
  kWave1Rotation,
  kWave2Rotation,
  kWave1Expander,
  kWave2Expander,
  kContrast,
  kWave1Spirality,  // the random generator may also set 10, which acts as 0
  kWave2Spirality,
  kWave1Visibility,
  kWave2Visibility,
  kTransparencyMask,
  kShowEdges,
  kSlotCount
};

// One row per slot. Aqualume has no reset command: every row keeps its value.
extern const std::array<ParameterRow, kSlotCount> kAqualumeParameters;

// 31 fields, 243 bits; the stream ends at bit 291.
extern const FieldTable kAqualumeFieldTable;

}  // namespace corvane::aqualume

namespace corvane {
using aqualume::kAqualumeFieldTable;
}  // namespace corvane
