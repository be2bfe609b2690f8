// The factory presets a filter carries as resources of type 2000: each is its
// slot values, packed into a record at build time by the one preset writer
// (tools/factory_presets), which also lists them for the resource compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "corvane/presets/field_table.h"
#include "corvane/presets/preset_record.h"
#include "corvane/presets/record_fields.h"

namespace corvane {

struct FactoryPreset {
  const char* name;                      // resource name, e.g. "THE_WALL"
  std::uint8_t revision;                 // revision byte of the stored record
  std::int32_t slots[kParamBlockSlots];  // the filter's slots from 0; the rest 0
};

// How one filter stores its factory presets.
struct FactoryPresetSet {
  std::uint8_t filterId;
  const FieldTable* fields;
  std::span<const FactoryPreset> presets;
  // A resource may be longer than its record; nothing reads the bytes after it.
  std::size_t resourceSize = kRecordSize;
  void (*fillTail)(std::span<std::uint8_t> tail) = nullptr;  // null: zeros
};

// Packs `slots` through the field table into a sealed record: filter id,
// revision and checksum set, every bit outside the fields 0.
void PackRecord(const FieldTable& fields, const std::int32_t* slots, std::uint8_t filterId, std::uint8_t revision,
                std::uint8_t* record);

// The resource bytes of one preset: its record, then the tail.
std::vector<std::uint8_t> FactoryResource(const FactoryPresetSet& set, const FactoryPreset& preset);

// The preset a filter starts from without "Last Used": the one `offset`
// entries before the end of the table, where the dialog's list starts.
constexpr const FactoryPreset& DefaultFactoryPreset(std::span<const FactoryPreset> presets, int offset) {
  return presets[presets.size() - static_cast<std::size_t>(offset)];
}

}  // namespace corvane
