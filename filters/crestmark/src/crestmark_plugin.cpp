// The Crestmark plug-in: its constants and the factories of its engine and
// its dialog.
#include <memory>

#include "corvane/crestmark/crestmark_params.h"
#include "corvane/crestmark/emblem_dialog.h"
#include "corvane/crestmark/emblem_engine.h"
#include "corvane/crestmark/factory_presets.h"
#include "corvane/host/filter_definition.h"
#include "corvane/host/host_context.h"

namespace {

using namespace corvane::crestmark;

// The engine builds the run's noise tables as it is created, which is the
// first thing of the run to use the random generator.
std::unique_ptr<corvane::EngineHooks> CreateEngine(corvane::host::HostContext& context) {
  return EmblemEngine::Create(context.hostRecord.imageSize.h);
}

std::unique_ptr<corvane::shell::FilterDialog> CreateDialog(corvane::host::HostContext&) { return CreateEmblemDialog(); }

constexpr corvane::host::FilterDefinition kCrestmark = {
    .name = "Crestmark",
    .keyPath = kRegistryKey,
    .filterId = kFilterId,
    .revision = kRevision,
    .defaultPresetOffset = kDefaultPresetOffset,
    .fieldTable = &kCrestmarkFieldTable,
    .keepsLastUsed = true,  // a repeated run applies the last settings
    .firstUserPresetFallback = false,
    .defaultPresetName = kDefaultFactoryPreset,
    .createEngine = &CreateEngine,
    .runDialog = nullptr,  // the shared main dialog with the filter's part
    .createDialog = &CreateDialog,
};

}  // namespace

const corvane::host::FilterDefinition& CorvanePluginDefinition() { return kCrestmark; }
