// The record a run starts from, and remembering the one it applied.
#pragma once

#include "corvane/presets/preset_list.h"
#include "corvane/presets/preset_store.h"

namespace corvane::host {

class HostContext;

inline constexpr const char* kLastUsedValueName = kLastUsedPresetName;

// Fills the context's current record, first that passes the checks wins:
// the filter's "Last Used" value; for filters that fall back to it, the first
// user preset (an invalid one is reported as "Not Valid Preset"); the filter's
// default factory preset. With none of them the record stays all zero.
void LoadStartingRecord(HostContext& context);

// Seals the current record and stores it as "Last Used" (filters that keep
// it, with a key path). Called only after a successful apply.
void StoreLastUsed(HostContext& context);

}  // namespace corvane::host
