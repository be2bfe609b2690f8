// Record operations on a run's workbench: the pieces (record area, field
// table, revision, controls) come from the workbench's RunContext, and the
// engine's PostUnpack hook runs at the end of every unpack.
#pragma once

#include "corvane/workbench/workbench.h"

namespace corvane {

// Brings the current record up to date from the dialog's controls; without a
// dialog (no controls) performs UnpackRecord instead.
void PackControls(Workbench& workbench);

// Fills the parameter slots from the current record, then calls PostUnpack.
void UnpackRecord(Workbench& workbench);

// Sets every control from its parameter slot (only while a dialog is attached).
void ApplyToControls(Workbench& workbench);

}  // namespace corvane
