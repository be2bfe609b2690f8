// Crestmark's parameter slots, record identity and field table.
#pragma once

#include <cstdint>

#include "corvane/presets/field_table.h"

namespace corvane::crestmark {

constexpr std::uint8_t kFilterId = 5;
constexpr std::uint8_t kRevision = 1;
inline constexpr char kRegistryKey[] = "Software\\Corvane\\Crestmark";

// ParamBlock slots; slot n is edited by the n-th control of the dialog.
enum Slot : int {
  kLayer1ShiftVertical = 0,    // 0..40, 20 = no shift
  kLayer1ShiftHorizontal = 1,  // 0..40
  kLayer2ShiftVertical = 2,
  kLayer2ShiftHorizontal = 3,
  kLayer1Intensity = 4,  // 0..100
  kLayer2Intensity = 5,
  kLayer1Frequency = 6,
  kLayer2Frequency = 7,
  kLayer1Expander = 8,
  kLayer2Expander = 9,
  kLayer1Shape = 10,  // 0..23; larger values give a flat layer
  kLayer2Shape = 11,
  kBackgroundColor = 12,  // (mode << 24) + colour
  kViewAngle = 13,
  kRefraction = 14,
  kOpacityLevels = 15,  // bits 0..8 upper level, bits 9..17 lower level
  kLayer1Rotation = 16,
  kLayer2Rotation = 17,
  kLayer1Gap = 18,  // 0 off, 2 on
  kLayer2Gap = 19,
  kShadowDensity = 20,
  kLayer1Convexity = 21,
  kLayer2Convexity = 22,
  kLayer1Visibility = 23,
  kLayer2Visibility = 24,
  kBrightnessOfEffect = 25,
  kGlobalFrequency = 26,
  kGlobalRotation = 27,
  kLightAngle = 28,
  kOpacityLowFuzziness = 29,   // 0..40
  kOpacityHighFuzziness = 30,  // 0..40
  kLayer3ShiftVertical = 31,
  kLayer3ShiftHorizontal = 32,
  kLayer3Intensity = 33,
  kLayer3Frequency = 34,
  kLayer3Expander = 35,
  kLayer3Shape = 36,
  kLayer3Rotation = 37,
  kLayer3Gap = 38,
  kLayer3Convexity = 39,
  kLayer3Visibility = 40,
};

constexpr int kSlotCount = 41;

// 41 fields, 287 bits; the stream ends at bit 335.
extern const FieldTable kCrestmarkFieldTable;

}  // namespace corvane::crestmark

namespace corvane {
using crestmark::kCrestmarkFieldTable;
}  // namespace corvane
