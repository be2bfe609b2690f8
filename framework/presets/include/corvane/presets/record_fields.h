// Moving parameter values between the dialog's controls, the 100 parameter
// slots and a record, driven by a filter's field table.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "corvane/presets/control_table.h"
#include "corvane/presets/field_table.h"

namespace corvane {

constexpr int kParamBlockSlots = 100;
using ParamSlots = std::span<std::int32_t, kParamBlockSlots>;
using ConstParamSlots = std::span<const std::int32_t, kParamBlockSlots>;

// Runs after every unpack (the filter's post-unpack hook); may be empty.
using PostUnpackCallback = std::function<void()>;

// Copies every field of `record` into its slot, then runs `postUnpack`.
// Slots the table does not name keep their values.
void UnpackRecord(const FieldTable& table, ParamSlots params, const std::uint8_t* record,
                  const PostUnpackCallback& postUnpack);

// Brings `record` up to date from the controls: each named control's value goes
// into its slot and its field; then byte 5 = revision and the checksum is
// stored. Byte 4 and bits outside the fields are left as they were. Without
// controls (no dialog) this performs UnpackRecord instead.
void PackControls(const FieldTable& table, ControlTable* controls, ParamSlots params,
                  std::uint8_t* record, std::uint8_t revision, const PostUnpackCallback& postUnpack);

// Sets every control that the table names from its slot (first 58 entries at
// most). Does nothing without controls or table.
void ApplyToControls(const FieldTable* table, ControlTable* controls, ConstParamSlots params);

}  // namespace corvane
