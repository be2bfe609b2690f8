// The Tessaform plug-in: its constants and the factory of its engine.
#include <memory>
#include <string>

#include "corvane/host/filter_definition.h"
#include "corvane/host/host_context.h"
#include "corvane/platform/module.h"
#include "corvane/tessaform/tessaform_params.h"
#include "corvane/tessaform/tessaform_run.h"

namespace {

using namespace corvane::tessaform;

// The pattern databases lie beside the filter file.
std::string PluginFolder() {
  const std::string path = corvane::platform::ModuleFilePath();
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::unique_ptr<corvane::EngineHooks> CreateEngine(corvane::host::HostContext& context) {
  return std::make_unique<TessaformRun>(PluginFolder(), context.hostImage, context.scale);
}

constexpr corvane::host::FilterDefinition kTessaform = {
    "Tessaform",
    kRegistryKey,
    kFilterId,
    kRevision,
    10,    // the default preset sits ten entries before the list's end: CANVAS
    &kTessaformFieldTable,
    true,  // keeps "Last Used"
    true,  // without "Last Used", the first user preset
    "CANVAS",
    &CreateEngine,
    nullptr,  // the dialog is not built yet
};

}  // namespace

const corvane::host::FilterDefinition& CorvanePluginDefinition() { return kTessaform; }
