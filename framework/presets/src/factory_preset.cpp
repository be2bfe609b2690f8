/*
 * Builds factory preset resources. PackRecord zeroes a record, writes each field's slot value at
 * its width from bit 48 until the table's end marker, then seals it. FactoryResource puts that
 * record at the head of a zero-filled buffer of the set's resource size.
 */
#include "corvane/presets/factory_preset.h"

#include <algorithm>

namespace corvane {

void PackRecord(const FieldTable& fields, const std::int32_t* slots, std::uint8_t filterId, std::uint8_t revision,
                std::uint8_t* record) {
  std::fill(record, record + kRecordSize, std::uint8_t{0});
  int cursor = kRecordStreamStartBit;
  for (const FieldEntry* field = fields.entries; field->slot != kFieldTableEnd; ++field) {
    WriteBits(record, cursor, field->width, static_cast<std::uint32_t>(slots[field->slot]));
  }
  SealRecord(record, filterId, revision);
}

std::vector<std::uint8_t> FactoryResource(const FactoryPresetSet& set, const FactoryPreset& preset) {
  std::vector<std::uint8_t> resource(std::max<std::size_t>(set.resourceSize, kRecordSize), 0);
  PackRecord(*set.fields, preset.slots, set.filterId, preset.revision, resource.data());
  // The tail span is empty when resourceSize is 64 or less, because the buffer is never smaller
  // than one record.
  if (set.fillTail) set.fillTail(std::span<std::uint8_t>(resource).subspan(kRecordSize));
  return resource;
}

}  // namespace corvane
