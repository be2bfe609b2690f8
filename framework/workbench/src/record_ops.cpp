/*
 * Adapts the record operations to a Workbench by taking the field table, controls, parameters,
 * record and revision from its RunContext. It passes a callback that lets the engine run
 * PostUnpack once values are unpacked.
 */
#include "corvane/workbench/record_ops.h"

#include "corvane/presets/record_fields.h"
#include "corvane/workbench/run_context.h"

namespace corvane {
namespace {

// The lambda holds the workbench by reference, so the callback must not be kept past the
// workbench's lifetime.
PostUnpackCallback PostUnpackOf(Workbench& workbench) {
  return [&workbench] { workbench.engine().PostUnpack(workbench); };
}

}  // namespace

void PackControls(Workbench& workbench) {
  RunContext& context = workbench.context();
  // With no field table there is nothing to pack, and the controls and record stay as they are.
  if (context.fieldTable == nullptr) return;
  PackControls(*context.fieldTable, context.controls, workbench.params, context.record, context.revision,
               PostUnpackOf(workbench));
}

void UnpackRecord(Workbench& workbench) {
  RunContext& context = workbench.context();
  if (context.fieldTable == nullptr) return;
  UnpackRecord(*context.fieldTable, workbench.params, context.record, PostUnpackOf(workbench));
}

void ApplyToControls(Workbench& workbench) {
  RunContext& context = workbench.context();
  // Unlike the other two, this passes the field table pointer on even when it is null.
  ApplyToControls(context.fieldTable, context.controls, workbench.params);
}

}  // namespace corvane
