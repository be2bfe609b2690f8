// The ten factory presets as slot values. Their 128-byte resources are
// generated from this table at build time.
#pragma once

#include <cstdint>

#include "corvane/crestmark/crestmark_params.h"

namespace corvane::crestmark {

constexpr int kFactoryPresetCount = 10;
constexpr int kFactoryResourceType = 2000;
constexpr int kFactoryResourceSize = 128;  // the record, then 64 bytes nobody reads
constexpr int kDefaultPresetOffset = 7;     // starts the preset list on FLOOR_TILES
inline constexpr char kDefaultFactoryPreset[] = "FLOOR_TILES";

struct FactoryPreset {
  const char* name;  // resource name
  std::int32_t slots[kSlotCount];
};

extern const FactoryPreset kFactoryPresets[kFactoryPresetCount];

// Packs the slot values into a sealed 64-byte record of this filter.
void PackSlots(const std::int32_t* slots, std::uint8_t* record);

// The whole factory resource: the record and its fixed tail.
void BuildFactoryResource(const FactoryPreset& preset, std::uint8_t* resource);

}  // namespace corvane::crestmark
