// What makes one filter plug-in different from another: its constants and
// the factory of its engine. Each filter fills in one definition; the shared
// entry routine does the rest.
#pragma once

#include <cstdint>
#include <memory>

#include "corvane/presets/field_table.h"
#include "corvane/presets/preset_list_style.h"
#include "corvane/workbench/workbench.h"

namespace corvane::shell {
class FilterDialog;
}

namespace corvane::host {

class HostContext;

struct FilterDefinition {
  const char* name;     // display name, e.g. "Aqualume"
  const char* keyPath;  // registry key under HKEY_LOCAL_MACHINE; empty: no persistence
  std::uint8_t filterId;
  std::uint8_t revision;
  int defaultPresetOffset;  // how far before the list's end the default factory preset sits
  const FieldTable* fieldTable;
  bool keepsLastUsed;               // a successful apply stores the record as "Last Used"
  bool firstUserPresetFallback;     // without "Last Used", start from the first user preset
  const char* defaultPresetName;    // factory preset (resource type 2000) to start from otherwise

  // Creates the engine object that owns the run's buffers. May throw
  // std::bad_alloc or return null when memory is short.
  std::unique_ptr<EngineHooks> (*createEngine)(HostContext& context);

  // Runs the modal main dialog over `parentWindow` and returns the result
  // code (0 apply, -128 cancel or no dialog, -108 a render failed). Null:
  // the shared main dialog with the filter's part from createDialog.
  std::int16_t (*runDialog)(HostContext& context, Workbench& workbench, std::intptr_t parentWindow);

  // The filter's part of the shared main dialog, made for one run. Null
  // (and no runDialog) while the filter has no dialog: asking for one then
  // cancels the run.
  std::unique_ptr<shell::FilterDialog> (*createDialog)(HostContext& context) = nullptr;

  // How the filter's preset list and save dialog behave (limit, first entry,
  // export button); the defaults are Aqualume's and Crestmark's.
  PresetListStyle presetStyle{};
};

}  // namespace corvane::host
