// Crestmark's parameter slots, record identity, parameter table and field table.
#pragma once

#include <array>
#include <cstdint>

#include "corvane/presets/field_table.h"
#include "corvane/presets/parameter_table.h"

namespace corvane::crestmark {

constexpr std::uint8_t kFilterId = 5;
constexpr std::uint8_t kRevision = 1;
inline constexpr char kRegistryKey[] = "Software\\Corvane\\Crestmark";

// ParamBlock slots; slot n is edited by the n-th control of the dialog. Kinds,
// ranges, widths and reset values are in kCrestmarkParameters.
enum Slot : int {
  kLayer1ShiftVertical,  // 20 = no shift
  kLayer1ShiftHorizontal,
  kLayer2ShiftVertical,
  kLayer2ShiftHorizontal,
  kLayer1Intensity,
  kLayer2Intensity,
  kLayer1Frequency,
  kLayer2Frequency,
  kLayer1Expander,
  kLayer2Expander,
  kLayer1Shape,  // values beyond the catalogue give a flat layer
  kLayer2Shape,
  kBackgroundColor,
  kViewAngle,
  kRefraction,
  kOpacityLevels,  // first thumb the upper level, second the lower
  kLayer1Rotation,
  kLayer2Rotation,
  kLayer1Gap,
  kLayer2Gap,
  kShadowDensity,
  kLayer1Convexity,
  kLayer2Convexity,
  kLayer1Visibility,
  kLayer2Visibility,
  kBrightnessOfEffect,
  kGlobalFrequency,
  kGlobalRotation,
  kLightAngle,
  kOpacityLowFuzziness,
  kOpacityHighFuzziness,
  kLayer3ShiftVertical,
  kLayer3ShiftHorizontal,
  kLayer3Intensity,
  kLayer3Frequency,
  kLayer3Expander,
  kLayer3Shape,
  kLayer3Rotation,
  kLayer3Gap,
  kLayer3Convexity,
  kLayer3Visibility,
  kSlotCount
};

// The three layers have the same controls; these are their slots.
constexpr int kLayerCount = 3;
struct LayerSlots {
  int shiftVertical, shiftHorizontal, intensity, frequency, expander, shape, rotation, gap, convexity, visibility;
};
inline constexpr LayerSlots kLayerSlots[kLayerCount] = {
    {kLayer1ShiftVertical, kLayer1ShiftHorizontal, kLayer1Intensity, kLayer1Frequency, kLayer1Expander, kLayer1Shape,
     kLayer1Rotation, kLayer1Gap, kLayer1Convexity, kLayer1Visibility},
    {kLayer2ShiftVertical, kLayer2ShiftHorizontal, kLayer2Intensity, kLayer2Frequency, kLayer2Expander, kLayer2Shape,
     kLayer2Rotation, kLayer2Gap, kLayer2Convexity, kLayer2Visibility},
    {kLayer3ShiftVertical, kLayer3ShiftHorizontal, kLayer3Intensity, kLayer3Frequency, kLayer3Expander, kLayer3Shape,
     kLayer3Rotation, kLayer3Gap, kLayer3Convexity, kLayer3Visibility},
};

// One row per slot; the reset values are those of "Reset All" and "Reset
// Layer Settings".
extern const std::array<ParameterRow, kSlotCount> kCrestmarkParameters;

// 41 fields, 287 bits; the stream ends at bit 335.
extern const FieldTable kCrestmarkFieldTable;

}  // namespace corvane::crestmark

namespace corvane {
using crestmark::kCrestmarkFieldTable;
}  // namespace corvane
