#include "corvane/host/starting_record.h"

#include <cstring>
#include <string>

#include "corvane/host/host_context.h"
#include "corvane/platform/registry.h"
#include "corvane/platform/resources.h"
#include "corvane/presets/preset_record.h"

namespace corvane::host {
namespace {

using platform::RegistryRoot;

// Reads a user preset by name (position 0) or by enumeration position (1, 2, ...).
bool ReadUserPreset(const HostContext& context, std::string name, int position,
                    std::uint8_t (&scratch)[RunContext::kRecordAreaSize]) {
  std::memset(scratch, 0, sizeof scratch);
  return platform::AccessRegistryValue(RegistryRoot::LocalMachine, context.keyPath, name, scratch,
                                       position, kRecordSize) == platform::kErrorSuccess;
}

bool Accept(HostContext& context, const std::uint8_t (&scratch)[RunContext::kRecordAreaSize]) {
  if (!IsValidRecord(context.filterId, scratch)) return false;
  std::memcpy(context.record, scratch, sizeof scratch);
  return true;
}

bool LoadLastUsed(HostContext& context) {
  std::uint8_t scratch[RunContext::kRecordAreaSize];
  return ReadUserPreset(context, kLastUsedValueName, 0, scratch) && Accept(context, scratch);
}

bool LoadFirstUserPreset(HostContext& context) {
  std::uint8_t scratch[RunContext::kRecordAreaSize];
  if (!ReadUserPreset(context, std::string(), 1, scratch)) return false;
  if (Accept(context, scratch)) return true;
  if (context.messages) context.messages->ShowError(kNotValidPresetText, "Error", 0);
  return false;
}

bool LoadDefaultFactoryPreset(HostContext& context) {
  const char* name = context.definition.defaultPresetName;
  if (!name || !*name) return false;
  const platform::ResourceModule self = platform::ResourceModule::Self();
  const auto data = self.Load(platform::kResourceTypeFactoryPreset, name);
  if (!data || data->size() < static_cast<std::size_t>(kRecordSize)) return false;
  std::uint8_t scratch[RunContext::kRecordAreaSize] = {};
  std::memcpy(scratch, data->data(), kRecordSize);  // longer resources: their first 64 bytes
  return Accept(context, scratch);
}

}  // namespace

void LoadStartingRecord(HostContext& context) {
  const bool persistent = !context.keyPath.empty();
  if (persistent && context.definition.keepsLastUsed && LoadLastUsed(context)) return;
  if (persistent && context.definition.firstUserPresetFallback && LoadFirstUserPreset(context)) return;
  LoadDefaultFactoryPreset(context);
}

void StoreLastUsed(HostContext& context) {
  if (!context.definition.keepsLastUsed || context.keyPath.empty()) return;
  SealRecord(context.record, context.filterId, context.revision);
  platform::WriteRegistryValue(RegistryRoot::LocalMachine, context.keyPath, kLastUsedValueName,
                               context.record, kRecordSize, platform::RegistryFormat::Binary);
}

}  // namespace corvane::host
