// Undo and redo: a state of the history becomes the current record and the
// controls show it; the next drawing renders it.
#include <cstring>

#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/record_ops.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"

namespace corvane {

void Workbench::Undo() { RestoreState(-1); }

// Redo steps two forward and then one back like undo: one slot forward,
// limited by the top.
void Workbench::Redo() { RestoreState(+1); }

void Workbench::RestoreState(int delta) {
  const std::uint8_t* state = history.Step(delta);
  if (!state) return;
  std::memcpy(context_.record, state, UndoHistory::kAreaSize);
  UnpackRecord(*this);
  ApplyToControls(*this);
  history.replaying = true;
  if (context_.preview) {
    context_.preview->Image().redrawRequested = true;
    context_.preview->RequestRepaint();
  }
}

}  // namespace corvane
