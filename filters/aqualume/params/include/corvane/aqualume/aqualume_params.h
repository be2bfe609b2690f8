// Aqualume's parameter slots, record identity and field table.
#pragma once

#include <cstdint>

#include "corvane/presets/field_table.h"

namespace corvane::aqualume {

constexpr std::uint8_t kFilterId = 3;
constexpr std::uint8_t kRevision = 2;
inline constexpr char kRegistryKey[] = "Software\\Corvane\\Aqualume";

// ParamBlock slots; slot n is edited by the n-th control of the dialog.
enum Slot : int {
  kWave1PlacementVertical = 0,    // 0..198
  kWave1PlacementHorizontal = 1,  // 0..198
  kWave2PlacementVertical = 2,
  kWave2PlacementHorizontal = 3,
  kWave1Intensity = 4,  // 0..100
  kWave2Intensity = 5,
  kWave1Frequency = 6,
  kWave2Frequency = 7,
  kWave1Decay = 8,
  kWave2Decay = 9,
  kWave1Sweep = 10,
  kWave2Sweep = 11,
  kWave1Shape = 12,  // 0..19
  kWave2Shape = 13,
  kLighting = 14,              // pad: (y << 7) + x, each 0..50
  kBrightnessCorrection = 15,  // range slider: (second << 9) + first
  kBackgroundColor = 16,       // (mode << 24) + colour
  kViewAngle = 17,
  kRefraction = 18,
  kDifferentialShadowing = 19,  // pad, stored but unused
  kWave1Rotation = 20,
  kWave2Rotation = 21,
  kWave1Expander = 22,
  kWave2Expander = 23,
  kContrast = 24,
  kWave1Spirality = 25,  // 0..9 (the random generator may also set 10)
  kWave2Spirality = 26,
  kWave1Visibility = 27,  // 0 hidden, 2 shown
  kWave2Visibility = 28,
  kTransparencyMask = 29,  // 0 off, 2 on
  kShowEdges = 30,         // 0 off, 2 on
};

constexpr int kSlotCount = 31;

// 31 fields, 243 bits; the stream ends at bit 291.
extern const FieldTable kAqualumeFieldTable;

}  // namespace corvane::aqualume

namespace corvane {
using aqualume::kAqualumeFieldTable;
}  // namespace corvane
