// Aqualume's ten factory presets as slot values, in the order the filter
// file lists them. The build packs them into its resources; nothing else
// holds them.
#pragma once

#include <cstdint>
#include <iterator>

#include "corvane/aqualume/aqualume_params.h"
#include "corvane/presets/control_values.h"
#include "corvane/presets/factory_preset.h"

namespace corvane::aqualume {

using corvane::FactoryPreset;

// Background colours of the presets: the dialog's warm grey (red 227, green
// 217, blue 203), picked by the user, or transparent.
constexpr std::int32_t kWarmGreyBackground = EncodeColour(kColourOwn, 227, 217, 203);
constexpr std::int32_t kTransparentBackground = EncodeColour(kColourTransparent, 227, 217, 203);

// Slots 0..30 in order: placements I v/h, II v/h; intensity I, II; frequency
// I, II; decay I, II; sweep I, II; shape I, II; lighting; brightness;
// background; view angle; refraction; (unused pad); rotation I, II;
// expander I, II; contrast; spirality I, II; visibility I, II; transparency
// mask; show edges.
inline constexpr FactoryPreset kFactoryPresets[] = {
    {"BOW", 1,
     {59, 99, 59, 99, 70, 60, 35, 40, 15, 100, 0, 5, 2, 12, EncodePad(15, 0), EncodeRange(95, 10),
      kWarmGreyBackground, 35, 100, EncodePad(25, 25), 42, 50, 50, 50, 65, 0, 0, 2, 2, 0, 0}},
    {"DANCE_FLOOR", 1,
     {81, 99, 99, 79, 40, 40, 15, 65, 30, 30, 0, 75, 10, 1, EncodePad(25, 25), EncodeRange(100, 15),
      kWarmGreyBackground, 60, 30, EncodePad(32, 19), 25, 50, 50, 50, 50, 0, 0, 2, 2, 0, 0}},
    {"DRAPES", 2,
     {139, 44, 139, 154, 35, 35, 20, 25, 30, 50, 25, 25, 10, 10, EncodePad(20, 30), EncodeRange(90, 10),
      kTransparentBackground, 0, 50, EncodePad(25, 25), 49, 50, 70, 70, 50, 2, 8, 2, 2, 0, 2}},
    {"GALAXY", 1,
     {46, 74, 39, 74, 75, 75, 30, 55, 50, 54, 15, 75, 18, 11, EncodePad(0, 0), EncodeRange(95, 5),
      kTransparentBackground, 50, 35, EncodePad(25, 25), 79, 50, 50, 70, 50, 8, 6, 2, 2, 2, 0}},
    {"GRIDDLE", 1,
     {59, 99, 59, 99, 70, 20, 23, 50, 80, 100, 60, 35, 3, 1, EncodePad(15, 0), EncodeRange(95, 10),
      kWarmGreyBackground, 50, 100, EncodePad(25, 25), 15, 50, 0, 50, 65, 0, 0, 2, 2, 0, 0}},
    {"JEWEL_MOUNTING", 1,
     {99, 119, 99, 119, 50, 70, 80, 15, 85, 85, 65, 55, 2, 4, EncodePad(25, 25), EncodeRange(100, 10),
      kWarmGreyBackground, 50, 100, EncodePad(25, 25), 50, 50, 50, 50, 50, 0, 0, 2, 2, 0, 0}},
    {"OCTAGONAL_STAR", 1,
     {79, 119, 79, 119, 60, 60, 83, 83, 83, 83, 65, 55, 4, 4, EncodePad(25, 25), EncodeRange(100, 10),
      kTransparentBackground, 50, 75, EncodePad(33, 19), 73, 50, 45, 50, 50, 0, 0, 2, 2, 0, 0}},
    {"STREAMLINE", 1,
     {129, 69, 69, 84, 50, 50, 60, 70, 50, 50, 0, 0, 10, 7, EncodePad(25, 25), EncodeRange(100, 10),
      kWarmGreyBackground, 60, 50, EncodePad(25, 25), 65, 50, 35, 50, 50, 0, 0, 2, 2, 0, 0}},
    {"BROOKSHINE", 1,
     {99, 99, 99, 99, 40, 20, 15, 65, 0, 0, 15, 0, 10, 7, EncodePad(15, 15), EncodeRange(60, 20),
      kWarmGreyBackground, 75, 50, EncodePad(36, 27), 5, 1, 50, 50, 70, 0, 2, 2, 2, 0, 0}},
    {"WHIRLPOOL", 1,
     {49, 109, 64, 99, 35, 65, 85, 35, 50, 30, 30, 30, 13, 13, EncodePad(15, 15), EncodeRange(95, 20),
      kWarmGreyBackground, 50, 50, EncodePad(25, 25), 75, 40, 50, 50, 50, 0, 0, 2, 2, 0, 0}},
};

constexpr int kFactoryPresetCount = static_cast<int>(std::size(kFactoryPresets));

// The dialog's list starts six entries before its end, on GRIDDLE.
constexpr int kDefaultPresetOffset = 6;
inline constexpr const char* kDefaultFactoryPreset = DefaultFactoryPreset(kFactoryPresets, kDefaultPresetOffset).name;

inline constexpr FactoryPresetSet kFactoryPresetSet{
    .filterId = kFilterId, .fields = &kAqualumeFieldTable, .presets = kFactoryPresets};

}  // namespace corvane::aqualume
