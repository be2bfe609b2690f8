/*
 * Chooses the record a run starts from, and stores the applied one back as "Last Used". Each
 * loader reads one candidate into a local buffer and copies it into the context's record only when
 * it is valid, so a rejected candidate leaves no partial bytes behind. LoadStartingRecord tries
 * the loaders in a fixed order and stops at the first success.
 */
#include "corvane/host/starting_record.h"

#include <cstring>

#include "corvane/host/host_context.h"
#include "corvane/platform/resources.h"
#include "corvane/presets/preset_record.h"
#include "corvane/presets/preset_store.h"
#include "corvane/shell/run_presets.h"

namespace corvane::host {
namespace {

bool Accept(HostContext& context, PresetStore::Entry entry, const std::uint8_t* record) {
  if (entry != PresetStore::Entry::kValid) return false;
  std::memcpy(context.record, record, kRecordSize);
  return true;
}

bool LoadLastUsed(HostContext& context) {
  std::uint8_t record[kRecordSize];
  const PresetStore::Entry entry = shell::RunPresetStore(context).Read(kLastUsedValueName, record);
  return Accept(context, entry, record);
}

bool LoadFirstUserPreset(HostContext& context) {
  std::uint8_t record[kRecordSize];
  std::string name;
  const PresetStore::Entry entry = shell::RunPresetStore(context).ReadAt(0, name, record);
  // An empty preset list is silent; only an existing but invalid first preset is reported to the
  // user.
  if (entry == PresetStore::Entry::kNone) return false;
  if (Accept(context, entry, record)) return true;
  if (context.messages) context.messages->ShowError(kNotValidPresetText, kPresetErrorCaption, 0);
  return false;
}

bool LoadDefaultFactoryPreset(HostContext& context) {
  const char* name = context.definition.defaultPresetName;
  if (!name || !*name) return false;
  const platform::ResourceModule self = platform::ResourceModule::Self();
  const auto data = self.Load(platform::kResourceTypeFactoryPreset, name);
  // A missing resource, or one shorter than a record, is skipped without a message.
  if (!data || data->size() < static_cast<std::size_t>(kRecordSize)) return false;
  // Longer resources: their first 64 bytes.
  const bool valid = IsValidRecord(context.filterId, data->data());
  return Accept(context, valid ? PresetStore::Entry::kValid : PresetStore::Entry::kInvalid, data->data());
}

}  // namespace

void LoadStartingRecord(HostContext& context) {
  // With an empty key path both stored sources are skipped, and only the factory preset is tried.
  const bool persistent = !context.keyPath.empty();
  if (persistent && context.definition.keepsLastUsed && LoadLastUsed(context)) return;
  if (persistent && context.definition.firstUserPresetFallback && LoadFirstUserPreset(context)) return;
  LoadDefaultFactoryPreset(context);
}

void StoreLastUsed(HostContext& context) {
  if (!context.definition.keepsLastUsed || context.keyPath.empty()) return;
  SealRecord(context.record, context.filterId, context.revision);
  shell::RunPresetStore(context).Write(kLastUsedValueName, context.record);
}

}  // namespace corvane::host
