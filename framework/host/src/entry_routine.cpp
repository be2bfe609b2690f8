#include "corvane/host/entry_routine.h"

#include <memory>
#include <new>

#include "corvane/host/host_context.h"
#include "corvane/host/main_dialog_run.h"
#include "corvane/host/starting_record.h"
#include "corvane/platform/system.h"
#include "corvane/workbench/random.h"

namespace corvane::host {
namespace {

// The render driver's results reach the host as they are.
static_assert(kRenderDone == kNoError && kRenderOutOfMemory == kMemoryFull && kRenderCancelled == kUserCanceled);

bool failNextWorkbench = false;

constexpr Rect16 kEmptyRect = {0, 0, 0, 0};

std::unique_ptr<Workbench> MakeWorkbench(HostContext& context, EngineHooks& engine) {
  if (failNextWorkbench) {
    failNextWorkbench = false;
    return nullptr;
  }
  return std::unique_ptr<Workbench>(new (std::nothrow) Workbench(context, engine));
}

}  // namespace

void FailNextWorkbenchAllocationForTesting() { failNextWorkbench = true; }

std::int16_t EntryRoutine::Call(std::int16_t selector, void* record) noexcept {
  try {
    switch (selector) {
      case kSelectorParameters:
        showDialog_ = 1;
        return kNoError;
      case kSelectorStart:
        return record ? Start(*static_cast<FilterRecord*>(record)) : kMemoryFull;
      case kSelectorContinue:
        return record ? Continue(*static_cast<FilterRecord*>(record)) : kMemoryFull;
      default:  // About, Prepare, Finish and anything a host may add
        return kNoError;
    }
  } catch (const std::bad_alloc&) {
    return kMemoryFull;
  } catch (...) {
    // Nothing may cross into the host; the run simply did not happen.
    return kMemoryFull;
  }
}

std::int16_t EntryRoutine::Start(FilterRecord& record) {
  int planes = record.planes;
  if (planes < 3) return kTooFewPlanes;
  // An editable transparent layer is reported as 3 planes: ask for its fourth.
  if (planes > 4 || (planes == 3 && (record.filterCase == kFilterCaseEditableTransparencyNoSelection ||
                                     record.filterCase == kFilterCaseEditableTransparencyWithSelection))) {
    planes = 4;
  }
  planeCount_ = planes;

  const Rect16 whole = {0, 0, record.imageSize.v, record.imageSize.h};
  record.inRect = whole;
  record.outRect = whole;
  record.maskRect = record.haveMask ? whole : kEmptyRect;
  record.inLoPlane = record.outLoPlane = 0;
  record.inHiPlane = record.outHiPlane = static_cast<std::int16_t>(planes - 1);
  return kNoError;
}

std::int16_t EntryRoutine::Continue(FilterRecord& record) {
  if (!record.inData || !record.outData || (record.haveMask && !record.maskData)) return kMemoryFull;

  std::int16_t result = kNoError;
  {
    HostContext context(record, definition_, planeCount_, messages_);
    std::unique_ptr<EngineHooks> engine = definition_.createEngine(context);
    if (!engine) return kMemoryFull;
    std::unique_ptr<Workbench> workbench = MakeWorkbench(context, *engine);
    if (!workbench) return kMemoryFull;

    if (showDialog_) {
      showDialog_ = 0;
      SeedRandom(platform::TickCount());
      // A filter without a dialog cannot show one: the run is cancelled.
      if (definition_.runDialog) {
        result = definition_.runDialog(context, *workbench, context.ParentWindow());
      } else if (definition_.createDialog) {
        result = RunMainDialog(context, *workbench, context.ParentWindow());
      } else {
        result = kUserCanceled;
      }
    }
    if (result == kNoError) result = workbench->Render();

    // The engine's buffers go first, then the workbench (which unlinks itself).
    engine.reset();
    workbench.reset();

    if (result == kNoError) {
      record.inRect = kEmptyRect;
      record.outRect = kEmptyRect;
      record.maskRect = kEmptyRect;
      StoreLastUsed(context);
    }
  }
  return result;
}

}  // namespace corvane::host
