#include "corvane/presets/record_fields.h"

#include "corvane/presets/preset_record.h"

namespace corvane {
namespace {

// Packing and unpacking look at no more entries than there are slots; the
// dialog's controls are set from the entries that fit a record.
constexpr int kMaxPackedEntries = kParamBlockSlots;
constexpr int kMaxAppliedEntries = 58;

bool IsSlot(int slot) { return slot < kParamBlockSlots; }

// Calls visit(entry) for each entry before the terminator, at most maxEntries.
template <typename Visit>
void ForEachField(const FieldTable& table, int maxEntries, Visit visit) {
  for (int i = 0; i < maxEntries && table.entries[i].slot != kFieldTableEnd; ++i) {
    visit(table.entries[i]);
  }
}

}  // namespace

void UnpackRecord(const FieldTable& table, ParamSlots params, const std::uint8_t* record,
                  const PostUnpackCallback& postUnpack) {
  int cursor = kRecordStreamStartBit;
  ForEachField(table, kMaxPackedEntries, [&](const FieldEntry& entry) {
    const std::uint32_t bits = ReadBits(record, cursor, entry.width);
    if (IsSlot(entry.slot)) params[entry.slot] = static_cast<std::int32_t>(bits);
  });
  if (postUnpack) postUnpack();
}

void PackControls(const FieldTable& table, ControlTable* controls, ParamSlots params,
                  std::uint8_t* record, std::uint8_t revision, const PostUnpackCallback& postUnpack) {
  if (controls == nullptr) {
    UnpackRecord(table, params, record, postUnpack);
    return;
  }
  const int controlCount = controls->Count();
  int cursor = kRecordStreamStartBit;
  ForEachField(table, kMaxPackedEntries, [&](const FieldEntry& entry) {
    if (!IsSlot(entry.slot)) {
      cursor += entry.width;
      return;
    }
    // A slot without a control keeps its value and is stored as it is.
    if (entry.slot < controlCount) params[entry.slot] = controls->GetValue(entry.slot);
    WriteBits(record, cursor, entry.width, static_cast<std::uint32_t>(params[entry.slot]));
  });
  record[kRecordRevisionOffset] = revision;
  StoreChecksum(record);
}

void ApplyToControls(const FieldTable* table, ControlTable* controls, ConstParamSlots params) {
  if (table == nullptr || controls == nullptr) return;
  const int controlCount = controls->Count();
  ForEachField(*table, kMaxAppliedEntries, [&](const FieldEntry& entry) {
    if (entry.slot < controlCount && IsSlot(entry.slot)) controls->SetValue(entry.slot, params[entry.slot]);
  });
}

}  // namespace corvane
