// Undo and redo over the completed preview states.
#include <cstring>

#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/record_ops.h"
#include "corvane/workbench/run_context.h"
#include "corvane/workbench/workbench.h"

namespace corvane {

void Workbench::PushHistory() {
  ++undoPosition;
  if (undoPosition >= kHistorySlots) undoPosition = kHistoryWrapSlot;
  undoTop = undoPosition;
  std::memcpy(history[undoPosition], context_.record, kRecordAreaSize);
}

void Workbench::Undo() { StepHistory(-1); }

// Redo steps two forward and then one back like undo: one slot forward,
// limited by the top.
void Workbench::Redo() { StepHistory(+1); }

void Workbench::StepHistory(int delta) {
  if (undoTop == 0) return;  // nothing completed yet
  int position = undoPosition + delta;
  if (position < 1) position = 1;
  if (position > undoTop) position = undoTop;
  undoPosition = position;
  std::memcpy(context_.record, history[undoPosition], kRecordAreaSize);
  UnpackRecord(*this);
  ApplyToControls(*this);
  undoReplay = true;
  if (context_.preview) {
    context_.preview->Image().redrawRequested = true;
    context_.preview->RequestRepaint();
  }
}

}  // namespace corvane
