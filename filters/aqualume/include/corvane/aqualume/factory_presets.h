// The ten factory presets as parameter slot values. The build turns them into
// records (resources of type 2000); nothing else holds them.
#pragma once

#include <cstdint>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/presets/control_values.h"

namespace corvane::aqualume {

constexpr int kFactoryPresetCount = 10;
inline constexpr char kDefaultFactoryPreset[] = "GRIDDLE";

struct FactoryPreset {
  const char* name;        // resource name
  std::uint8_t revision;   // revision byte of the stored record
  std::int32_t slots[kSlotCount];
};

extern const FactoryPreset kFactoryPresets[kFactoryPresetCount];

// The stored record of a preset: its slots packed by the field table, filter
// id, revision byte and checksum; every other bit 0.
void BuildFactoryRecord(const FactoryPreset& preset, std::uint8_t (&record)[64]);

}  // namespace corvane::aqualume
