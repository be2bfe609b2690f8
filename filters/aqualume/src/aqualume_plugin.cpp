// The Aqualume plug-in: its constants, the factory of its engine and its
// part of the main dialog.
#include <memory>

#include "corvane/aqualume/aqualume_dialog.h"
#include "corvane/aqualume/aqualume_params.h"
#include "corvane/aqualume/factory_presets.h"
#include "corvane/aqualume/ripple_engine.h"
#include "corvane/host/filter_definition.h"

namespace {

using namespace corvane::aqualume;

std::unique_ptr<corvane::EngineHooks> CreateEngine(corvane::host::HostContext&) {
  return std::make_unique<RippleEngine>();
}

constexpr corvane::host::FilterDefinition kAqualume = {
    .name = "Aqualume",
    .keyPath = kRegistryKey,
    .filterId = kFilterId,
    .revision = kRevision,
    .defaultPresetOffset = kDefaultPresetOffset,
    .fieldTable = &kAqualumeFieldTable,
    .keepsLastUsed = true,  // a repeated run applies the last settings
    .firstUserPresetFallback = false,
    .defaultPresetName = kDefaultFactoryPreset,
    .createEngine = &CreateEngine,
    .runDialog = nullptr,  // the shared main dialog with the filter's part
    .createDialog = &CreateDialog,
};

}  // namespace

const corvane::host::FilterDefinition& CorvanePluginDefinition() { return kAqualume; }
