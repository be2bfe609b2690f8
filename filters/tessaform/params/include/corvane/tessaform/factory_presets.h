// Tessaform's ten factory presets as slot values, in resource-name order.
// The build packs them into the filter's resources; nothing else holds them.
#pragma once

#include <cstdint>
#include <iterator>

#include "corvane/presets/control_values.h"
#include "corvane/presets/factory_preset.h"
#include "corvane/presets/preset_list_style.h"
#include "corvane/tessaform/tessaform_params.h"

namespace corvane::tessaform {

using corvane::FactoryPreset;

// A pattern of the factory pattern database, by its identifier.
constexpr std::int32_t PatternId(std::uint32_t id) { return static_cast<std::int32_t>(id); }

// Slots 0..34 in order; slot 3 (the pattern selector) is not stored.
inline constexpr FactoryPreset kFactoryPresets[] = {
    {"CANVAS", kRevision,
     {99, 99, PatternId(0x95A534DB), 0, 0, 38, 62, 50, 50, 50, 50, 50, EncodeRange(50, 10), 0, 0,
      EncodeRange(100, 5), 0, 0, 4, 0, EncodeColour(kColourTransparent, 227, 217, 203), EncodeRange(100, 0), 20,
      20, EncodePad(32, 36), 5, EncodePad(20, 20), EncodePad(25, 25), 10, 0, 40, 5, EncodeRange(85, 0), 0, 0}},
    {"COARSE", kRevision,
     {99, 99, PatternId(0xE0E2B999), 0, 0, 38, 50, 50, 50, 50, 50, 50, EncodeRange(50, 15), 0, 0,
      EncodeRange(100, 0), 0, 0, 0, 0, EncodeColour(kColourTransparent, 227, 217, 203), EncodeRange(100, 0), 20,
      20, EncodePad(17, 30), 5, EncodePad(12, 31), EncodePad(25, 25), 10, 0, 30, 15, EncodeRange(100, 0), 0,
      0}},
    {"FRAMEBOARD", kRevision,
     {99, 99, PatternId(0xB917BA37), 0, 0, 25, 25, 50, 50, 50, 50, 50, EncodeRange(50, 0), 0, 7,
      EncodeRange(35, 6), 7, 0, 35, 0, EncodeColour(kColourTransparent, 170, 163, 152), EncodeRange(100, 0), 20,
      20, EncodePad(18, 43), 5, EncodePad(15, 15), EncodePad(25, 25), 0, 0, 35, 15, EncodeRange(100, 0), 1, 0}},
    {"LEOPARDESS", kRevision,
     {99, 99, PatternId(0xD3D36309), 0, 0, 42, 25, 50, 70, 85, 50, 58, EncodeRange(50, 7), 0, 0,
      EncodeRange(40, 6), 10, 2, 30, 0, EncodeColour(kColourOwn, 227, 217, 203), EncodeRange(100, 0), 20, 20,
      EncodePad(33, 33), 5, EncodePad(20, 20), EncodePad(25, 25), 10, 0, 30, 0, EncodeRange(100, 0), 1, 0}},
    {"MATTING", kRevision,
     {99, 99, PatternId(0x5F9C7FFE), 0, 0, 50, 37, 50, 50, 50, 50, 50, EncodeRange(50, 10), 2, 4,
      EncodeRange(100, 5), 0, 0, 0, 0, EncodeColour(kColourTransparent, 227, 217, 203), EncodeRange(85, 0), 20,
      10, EncodePad(33, 19), 5, EncodePad(20, 20), EncodePad(25, 25), 10, 2, 50, 20, EncodeRange(80, 0), 0, 0}},
    {"SPATTER", kRevision,
     {99, 99, PatternId(0x4C26ED88), 0, 0, 20, 75, 50, 50, 50, 50, 50, EncodeRange(50, 10), 0, 0,
      EncodeRange(100, 0), 0, 0, 0, 0, EncodeColour(kColourOwn, 227, 217, 203), EncodeRange(100, 0), 20, 20,
      EncodePad(20, 20), 5, EncodePad(30, 20), EncodePad(25, 25), 5, 0, 50, 0, EncodeRange(80, 20), 0, 0}},
    {"STONESURF", kRevision,
     {99, 99, PatternId(0x01B57AD6), 0, 0, 50, 50, 50, 50, 50, 50, 50, EncodeRange(50, 10), 0, 0,
      EncodeRange(100, 0), 0, 0, 0, 0, EncodeColour(kColourOwn, 227, 217, 203), EncodeRange(100, 0), 20, 20,
      EncodePad(15, 20), 5, EncodePad(25, 5), EncodePad(25, 25), 10, 0, 50, 0, EncodeRange(90, 0), 0, 60}},
    {"THE_WALL", kRevision,
     {99, 99, PatternId(0xB917BA37), 0, 0, 50, 52, 50, 50, 50, 50, 50, EncodeRange(50, 10), 0, 0,
      EncodeRange(100, 0), 0, 0, 0, 0, EncodeColour(kColourOwn, 227, 217, 203), EncodeRange(100, 0), 20, 20,
      EncodePad(15, 15), 5, EncodePad(15, 15), EncodePad(25, 25), 5, 0, 40, 0, EncodeRange(90, 0), 0, 100}},
    {"WHITEFRAME", kRevision,
     {99, 99, PatternId(0x5F9C7FFE), 0, 0, 25, 75, 50, 50, 50, 52, 60, EncodeRange(45, 0), 0, 0,
      EncodeRange(32, 8), 8, 2, 50, 0, EncodeColour(kColourOwn, 66, 46, 31), EncodeRange(100, 0), 20, 20,
      EncodePad(35, 35), 5, EncodePad(17, 16), EncodePad(25, 25), 10, 0, 20, 20, EncodeRange(100, 0), 1, 0}},
    {"X-CHECKERS", kRevision,
     {99, 99, PatternId(0x52B60DFA), 0, 0, 25, 25, 50, 50, 50, 54, 60, EncodeRange(50, 0), 0, 1,
      EncodeRange(35, 7), 25, 0, 21, 10, EncodeColour(kColourOwn, 170, 163, 152), EncodeRange(100, 0), 20, 20,
      EncodePad(16, 34), 1, EncodePad(14, 19), EncodePad(25, 25), 10, 0, 30, 25, EncodeRange(100, 0), 1, 0}},
};

// Derived from the array itself, so adding or removing a preset above updates the count on its
// own; with the ten entries shown it is 10.
constexpr int kFactoryPresetCount = static_cast<int>(std::size(kFactoryPresets));

// The dialog's list starts ten entries before its end, on CANVAS.
constexpr int kDefaultPresetOffset = 10;
// Evaluated at compile time. With ten presets, an offset of ten back from the end lands on index
// 0, which is the first entry. Adding a preset without changing the offset would move the default
// off that entry.
inline constexpr const char* kDefaultFactoryPreset = DefaultFactoryPreset(kFactoryPresets, kDefaultPresetOffset).name;

// Tessaform's list keeps up to 1000 user presets, opens on "Last Used", and its
// save dialog can export the user presets; its label sits further right.
inline constexpr PresetListStyle kPresetListStyle{
    .userPresetLimit = 1000, .opensOnLastUsed = true, .exportButton = true, .labelIndent = 30};

// Gathers the filter identifier, the slot field table and the preset array into one compile-time
// object. The presets array is referenced directly, so the set always reflects the entries listed
// above.
inline constexpr FactoryPresetSet kFactoryPresetSet{
    .filterId = kFilterId, .fields = &kTessaformFieldTable, .presets = kFactoryPresets};

}  // namespace corvane::tessaform
