// Tessaform's part of the shared main dialog: the parameter controls, the
// group resets and random commands, the pattern viewer, the edit mode with
// pattern import and export, and the export of the user presets from the
// save dialog.
#pragma once

#include <memory>

#include "corvane/host/host_context.h"
#include "corvane/shell/filter_dialog.h"
#include "corvane/tessaform/library_patterns.h"

namespace corvane::tessaform {

// The dialog part for one run whose patterns are `patterns` (the engine's),
// over a host image reduced `hostScale` times for the preview.
std::unique_ptr<shell::FilterDialog> MakeTessaformDialog(LibraryPatterns& patterns, float hostScale);

// FilterDefinition::createDialog: the run's engine is a TessaformRun.
std::unique_ptr<shell::FilterDialog> CreateTessaformDialog(host::HostContext& context);

}  // namespace corvane::tessaform
