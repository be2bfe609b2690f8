/*
 * Holds the built-in emblem presets as named rows of control-slot values and turns one into a
 * stored resource. BuildFactoryResource has PackSlots clear the record first. PackSlots then
 * writes each slot named in the crestmark field table as a bit field of that entry's width and
 * seals the record with the filter id and revision. BuildFactoryResource then appends a fixed
 * 64-byte tail after the record.
 */
#include "corvane/crestmark/factory_presets.h"

#include <cstring>

#include "corvane/presets/control_values.h"
#include "corvane/presets/preset_record.h"

namespace corvane::crestmark {
namespace {

// The opacity levels slot: the upper level is the first thumb, the lower the second.
constexpr std::int32_t Levels(int upper, int lower) { return EncodeRange(upper, lower); }

}  // namespace

// Each row gives a preset name and its slot values in slot order; the sixteenth value packs both
// opacity levels through Levels, as Levels(100, 56) does for BARBED.
const FactoryPreset kFactoryPresets[kFactoryPresetCount] = {
    {"BARBED", {20, 20, 20, 20, 50, 50, 50, 50, 100, 0, 19, 19, 0x23B3B3D, 0, 55, Levels(100, 56), 25, 75, 0, 0, 50,
                0, 0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 20, 50, 59, 50, 7, 50, 0, 0, 2}},
    {"BLOSSOM", {20, 20, 20, 20, 50, 60, 50, 50, 28, 25, 16, 18, 0x0CBD9E3, 0, 50, Levels(100, 0), 50, 50, 0, 0, 50,
                 0, 2, 2, 2, 50, 50, 50, 25, 20, 20, 20, 20, 25, 50, 62, 18, 50, 0, 2, 2}},
    {"CLINCHERS", {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 11, 10, 0x3CBD9E3, 0, 65, Levels(100, 0), 50, 50, 0, 2, 50,
                   0, 2, 2, 2, 50, 50, 50, 25, 20, 20, 40, 40, 50, 50, 50, 10, 50, 2, 2, 2}},
    {"FLOOR_TILES", {20, 20, 0, 40, 50, 50, 50, 50, 50, 50, 15, 15, 0x1000000, 25, 60, Levels(100, 0), 25, 75, 2, 2,
                     80, 0, 0, 2, 2, 80, 40, 54, 25, 20, 20, 20, 20, 35, 75, 50, 10, 25, 2, 0, 0}},
    {"LION_SHIELD", {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 12, 12, 0x0848484, 0, 65, Levels(100, 55), 50, 44, 0, 0,
                     65, 0, 0, 2, 2, 50, 40, 25, 50, 10, 20, 20, 20, 50, 50, 50, 12, 56, 0, 0, 2}},
    {"ORNAMENT", {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 9, 9, 0x2CBD9E3, 0, 60, Levels(100, 30), 50, 79, 0, 0, 65, 2,
                  2, 2, 2, 50, 50, 50, 50, 14, 20, 20, 20, 50, 50, 50, 9, 21, 0, 2, 2}},
    {"PIPELINES", {20, 20, 30, 30, 55, 50, 50, 50, 50, 50, 21, 21, 0x2000000, 0, 35, Levels(100, 55), 50, 50, 0, 0, 50,
                   0, 0, 2, 2, 50, 60, 50, 25, 20, 20, 10, 10, 45, 50, 50, 21, 50, 0, 0, 2}},
    {"STAINEDGLASS", {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 22, 20, 0x3CBD9E3, 0, 60, Levels(100, 0), 50, 50, 0, 0,
                      50, 0, 0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 20, 30, 62, 50, 20, 50, 0, 2, 2}},
    {"STARLETS", {20, 40, 20, 0, 45, 45, 50, 51, 70, 72, 18, 18, 0x0CBD9E3, 0, 50, Levels(100, 0), 50, 49, 0, 0, 50, 2,
                  0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 20, 50, 49, 69, 18, 51, 0, 0, 2}},
    {"STROKES", {20, 20, 20, 20, 50, 50, 80, 70, 100, 100, 7, 7, 0x2CBD9E3, 0, 35, Levels(100, 0), 50, 79, 0, 0, 0, 2,
                 2, 2, 2, 25, 90, 50, 50, 20, 20, 20, 20, 50, 70, 100, 7, 21, 0, 2, 2}},
};

void PackSlots(const std::int32_t* slots, std::uint8_t* record) {
  // Clears the whole record so that bits no field covers are zero before sealing.
  std::memset(record, 0, kRecordSize);
  int cursor = kRecordStreamStartBit;
  // Walks the field table until the entry whose slot is kFieldTableEnd, so table order, not slot
  // order, decides where each value lands in the bit stream.
  for (const FieldEntry* e = kCrestmarkFieldTable.entries; e->slot != kFieldTableEnd; ++e) {
    // Negative slot values are cast to unsigned, so their unsigned 32-bit form is what is written.
    WriteBits(record, cursor, e->width, static_cast<std::uint32_t>(slots[e->slot]));
  }
  // Sealing comes after every field is written, so it sees the finished record.
  SealRecord(record, kFilterId, kRevision);
}

// resource must hold kRecordSize bytes for the record plus 64 for the tail that follows it.
void BuildFactoryResource(const FactoryPreset& preset, std::uint8_t* resource) {
  PackSlots(preset.slots, resource);
  // The tail: the pair 01 03 eight times, then 02 03 twenty-four times.
  std::uint8_t* tail = resource + kRecordSize;
  for (int pair = 0; pair < 32; ++pair) {
    // Pairs 0 to 7 start with 1 and pairs 8 to 31 with 2, so tail[14] is 1 and tail[16] is 2.
    tail[2 * pair] = pair < 8 ? 1 : 2;
    tail[2 * pair + 1] = 3;
  }
}

}  // namespace corvane::crestmark
