// Crestmark's ten factory presets as slot values, in resource-name order.
// The build packs them into the filter's 128-byte resources; nothing else
// holds them.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/presets/control_values.h"
#include "corvane/presets/factory_preset.h"

namespace corvane::crestmark {

using corvane::FactoryPreset;

// Slots 0..40 in order; slot 12 (background) as mode and colour in hexadecimal,
// slot 15 as the upper and lower opacity level.
inline constexpr FactoryPreset kFactoryPresets[] = {
    {"BARBED", kRevision,
     {20, 20, 20, 20, 50, 50, 50, 50, 100, 0, 19, 19, 0x23B3B3D, 0, 55, EncodeRange(100, 56), 25, 75, 0, 0, 50,
      0, 0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 20, 50, 59, 50, 7, 50, 0, 0, 2}},
    {"BLOSSOM", kRevision,
     {20, 20, 20, 20, 50, 60, 50, 50, 28, 25, 16, 18, 0x0CBD9E3, 0, 50, EncodeRange(100, 0), 50, 50, 0, 0, 50,
      0, 2, 2, 2, 50, 50, 50, 25, 20, 20, 20, 20, 25, 50, 62, 18, 50, 0, 2, 2}},
    {"CLINCHERS", kRevision,
     {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 11, 10, 0x3CBD9E3, 0, 65, EncodeRange(100, 0), 50, 50, 0, 2, 50,
      0, 2, 2, 2, 50, 50, 50, 25, 20, 20, 40, 40, 50, 50, 50, 10, 50, 2, 2, 2}},
    {"FLOOR_TILES", kRevision,
     {20, 20, 0, 40, 50, 50, 50, 50, 50, 50, 15, 15, 0x1000000, 25, 60, EncodeRange(100, 0), 25, 75, 2, 2, 80,
      0, 0, 2, 2, 80, 40, 54, 25, 20, 20, 20, 20, 35, 75, 50, 10, 25, 2, 0, 0}},
    {"LION_SHIELD", kRevision,
     {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 12, 12, 0x0848484, 0, 65, EncodeRange(100, 55), 50, 44, 0, 0, 65,
      0, 0, 2, 2, 50, 40, 25, 50, 10, 20, 20, 20, 50, 50, 50, 12, 56, 0, 0, 2}},
    {"ORNAMENT", kRevision,
     {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 9, 9, 0x2CBD9E3, 0, 60, EncodeRange(100, 30), 50, 79, 0, 0, 65, 2,
      2, 2, 2, 50, 50, 50, 50, 14, 20, 20, 20, 50, 50, 50, 9, 21, 0, 2, 2}},
    {"PIPELINES", kRevision,
     {20, 20, 30, 30, 55, 50, 50, 50, 50, 50, 21, 21, 0x2000000, 0, 35, EncodeRange(100, 55), 50, 50, 0, 0, 50,
      0, 0, 2, 2, 50, 60, 50, 25, 20, 20, 10, 10, 45, 50, 50, 21, 50, 0, 0, 2}},
    {"STAINEDGLASS", kRevision,
     {20, 20, 20, 20, 50, 50, 50, 50, 50, 50, 22, 20, 0x3CBD9E3, 0, 60, EncodeRange(100, 0), 50, 50, 0, 0, 50,
      0, 0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 20, 30, 62, 50, 20, 50, 0, 2, 2}},
    {"STARLETS", kRevision,
     {20, 40, 20, 0, 45, 45, 50, 51, 70, 72, 18, 18, 0x0CBD9E3, 0, 50, EncodeRange(100, 0), 50, 49, 0, 0, 50, 2,
      0, 2, 2, 50, 50, 50, 25, 20, 20, 20, 20, 50, 49, 69, 18, 51, 0, 0, 2}},
    {"STROKES", kRevision,
     {20, 20, 20, 20, 50, 50, 80, 70, 100, 100, 7, 7, 0x2CBD9E3, 0, 35, EncodeRange(100, 0), 50, 79, 0, 0, 0, 2,
      2, 2, 2, 25, 90, 50, 50, 20, 20, 20, 20, 50, 70, 100, 7, 21, 0, 2, 2}},
};

constexpr int kFactoryPresetCount = static_cast<int>(std::size(kFactoryPresets));

// The dialog's list starts seven entries before its end, on FLOOR_TILES.
constexpr int kDefaultPresetOffset = 7;
inline constexpr const char* kDefaultFactoryPreset = DefaultFactoryPreset(kFactoryPresets, kDefaultPresetOffset).name;

// The resources carry 64 bytes after the record: the pair 01 03 eight times,
// then 02 03 twenty-four times. Nothing reads them.
constexpr std::size_t kFactoryResourceSize = 128;
void FillFactoryResourceTail(std::span<std::uint8_t> tail);

inline constexpr FactoryPresetSet kFactoryPresetSet{.filterId = kFilterId,
                                                    .fields = &kCrestmarkFieldTable,
                                                    .presets = kFactoryPresets,
                                                    .resourceSize = kFactoryResourceSize,
                                                    .fillTail = &FillFactoryResourceTail};

}  // namespace corvane::crestmark
