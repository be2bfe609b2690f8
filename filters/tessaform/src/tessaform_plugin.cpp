// The Tessaform plug-in: its constants, the factory of its engine and its
// part of the main dialog.
#include <memory>
#include <string>

#include "corvane/host/filter_definition.h"
#include "corvane/host/host_context.h"
#include "corvane/platform/files.h"
#include "corvane/platform/module.h"
#include "corvane/tessaform/dialog/tessaform_dialog.h"
#include "corvane/tessaform/factory_presets.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"

namespace {

using namespace corvane::tessaform;

bool IsAbsolute(const std::string& path) {
  return !path.empty() && (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos);
}

// The pattern databases lie beside the filter file. The library makes that
// folder current before it searches it, so the folder must not be relative.
std::string PluginFolder() {
  std::string folder = corvane::platform::FolderOf(corvane::platform::ModuleFilePath());
  if (!IsAbsolute(folder)) folder = corvane::platform::CurrentFolder() + corvane::platform::kPathSeparator + folder;
  return folder;
}

std::unique_ptr<corvane::EngineHooks> CreateEngine(corvane::host::HostContext& context) {
  return std::make_unique<TessaformRun>(PluginFolder(), context.hostImage, context.scale);
}

constexpr corvane::host::FilterDefinition kTessaform = {
    .name = "Tessaform",
    .keyPath = kRegistryKey,
    .filterId = kFilterId,
    .revision = kRevision,
    .defaultPresetOffset = kDefaultPresetOffset,
    .fieldTable = &kTessaformFieldTable,
    .keepsLastUsed = true,
    .firstUserPresetFallback = true,  // without "Last Used", the first user preset
    .defaultPresetName = kDefaultFactoryPreset,
    .createEngine = &CreateEngine,
    .runDialog = nullptr,  // the shared main dialog with the filter's part
    .createDialog = &CreateTessaformDialog,
    .presetStyle = kPresetListStyle,
};

}  // namespace

const corvane::host::FilterDefinition& CorvanePluginDefinition() { return kTessaform; }
