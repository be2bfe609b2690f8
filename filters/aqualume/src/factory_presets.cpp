/*
 * Holds Aqualume's factory presets as slot values and packs one preset into a 64-byte record.
 * BuildFactoryRecord first zeroes the record. It then writes each field of kAqualumeFieldTable in
 * record order, starting at kRecordStreamStartBit, using the width that table gives. Finally it
 * seals the record with the filter id and the preset's own revision. The two colour helpers encode
 * one RGB value under two colour kinds, so a transparent background still carries a colour.
 */
#include "corvane/aqualume/factory_presets.h"

#include <algorithm>
#include <iterator>

#include "corvane/presets/preset_record.h"

namespace corvane::aqualume {
namespace {

// The dialog's warm grey, red 227, green 217, blue 203.
constexpr std::int32_t Opaque() { return EncodeColour(kColourOwn, 227, 217, 203); }
// Same RGB as Opaque and only the kind differs; MakeRippleSettings copies the RGB in both cases
// and takes opacity from the kind alone.
constexpr std::int32_t Transparent() { return EncodeColour(kColourTransparent, 227, 217, 203); }

}  // namespace

// Slots 0..30 in order: placements I v/h, II v/h; intensity I, II; frequency
// I, II; decay I, II; sweep I, II; shape I, II; lighting; brightness;
// background; view angle; refraction; (unused pad); rotation I, II;
// expander I, II; contrast; spirality I, II; visibility I, II; transparency
// mask; show edges.
const FactoryPreset kFactoryPresets[kFactoryPresetCount] = {
    {"BOW", 1,
     {59, 99, 59, 99, 70, 60, 35, 40, 15, 100, 0, 5, 2, 12, EncodePad(15, 0), EncodeRange(95, 10),
      Opaque(), 35, 100, EncodePad(25, 25), 42, 50, 50, 50, 65, 0, 0, 2, 2, 0, 0}},
    {"DANCE_FLOOR", 1,
     {81, 99, 99, 79, 40, 40, 15, 65, 30, 30, 0, 75, 10, 1, EncodePad(25, 25), EncodeRange(100, 15),
      Opaque(), 60, 30, EncodePad(32, 19), 25, 50, 50, 50, 50, 0, 0, 2, 2, 0, 0}},
    {"DRAPES", 2,
     {139, 44, 139, 154, 35, 35, 20, 25, 30, 50, 25, 25, 10, 10, EncodePad(20, 30), EncodeRange(90, 10),
      Transparent(), 0, 50, EncodePad(25, 25), 49, 50, 70, 70, 50, 2, 8, 2, 2, 0, 2}},
    {"GALAXY", 1,
     {46, 74, 39, 74, 75, 75, 30, 55, 50, 54, 15, 75, 18, 11, EncodePad(0, 0), EncodeRange(95, 5),
      Transparent(), 50, 35, EncodePad(25, 25), 79, 50, 50, 70, 50, 8, 6, 2, 2, 2, 0}},
    {"GRIDDLE", 1,
     {59, 99, 59, 99, 70, 20, 23, 50, 80, 100, 60, 35, 3, 1, EncodePad(15, 0), EncodeRange(95, 10),
      Opaque(), 50, 100, EncodePad(25, 25), 15, 50, 0, 50, 65, 0, 0, 2, 2, 0, 0}},
    {"JEWEL_MOUNTING", 1,
     {99, 119, 99, 119, 50, 70, 80, 15, 85, 85, 65, 55, 2, 4, EncodePad(25, 25), EncodeRange(100, 10),
      Opaque(), 50, 100, EncodePad(25, 25), 50, 50, 50, 50, 50, 0, 0, 2, 2, 0, 0}},
    {"OCTAGONAL_STAR", 1,
     {79, 119, 79, 119, 60, 60, 83, 83, 83, 83, 65, 55, 4, 4, EncodePad(25, 25), EncodeRange(100, 10),
      Transparent(), 50, 75, EncodePad(33, 19), 73, 50, 45, 50, 50, 0, 0, 2, 2, 0, 0}},
    {"STREAMLINE", 1,
     {129, 69, 69, 84, 50, 50, 60, 70, 50, 50, 0, 0, 10, 7, EncodePad(25, 25), EncodeRange(100, 10),
      Opaque(), 60, 50, EncodePad(25, 25), 65, 50, 35, 50, 50, 0, 0, 2, 2, 0, 0}},
    {"BROOKSHINE", 1,
     {99, 99, 99, 99, 40, 20, 15, 65, 0, 0, 15, 0, 10, 7, EncodePad(15, 15), EncodeRange(60, 20),
      Opaque(), 75, 50, EncodePad(36, 27), 5, 1, 50, 50, 70, 0, 2, 2, 2, 0, 0}},
    {"WHIRLPOOL", 1,
     {49, 109, 64, 99, 35, 65, 85, 35, 50, 30, 30, 30, 13, 13, EncodePad(15, 15), EncodeRange(95, 20),
      Opaque(), 50, 50, EncodePad(25, 25), 75, 40, 50, 50, 50, 0, 0, 2, 2, 0, 0}},
};

void BuildFactoryRecord(const FactoryPreset& preset, std::uint8_t (&record)[64]) {
  // Zeroing first leaves every bit outside the written fields at zero, so the same preset always
  // yields the same bytes.
  std::fill(std::begin(record), std::end(record), std::uint8_t{0});
  // The cursor is handed to WriteBits for each field and is not advanced here; the fields follow
  // one another from this start bit.
  int cursor = kRecordStreamStartBit;
  // The walk follows record order, not slot order: after the four 9-bit placements comes
  // Wave1Intensity (7 bits), then wave I's frequency, decay, sweep and shape.
  for (const FieldEntry* field = kAqualumeFieldTable.entries; field->slot != kFieldTableEnd; ++field) {
    // The slot value is written in the field's width; for example, a placement of 99 goes into 9
    // bits.
    WriteBits(record, cursor, field->width, static_cast<std::uint32_t>(preset.slots[field->slot]));
  }
  // Stamped once all fields are in place, with filter id 3 and the preset's revision, which is 1
  // for every preset except DRAPES at 2.
  SealRecord(record, kFilterId, preset.revision);
}

}  // namespace corvane::aqualume
