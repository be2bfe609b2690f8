// The preset list of a run's main dialog, wired to the run: the run's record
// and its way into the parameter slots, the controls and the preview. The
// shell makes one when the dialog initialises and drops it when the dialog
// has ended, before the skin goes.
#pragma once

#include <cstdint>

#include "corvane/kit/dialog_skin.h"
#include "corvane/presets/preset_list.h"
#include "corvane/presets/preset_store.h"
#include "corvane/workbench/run_context.h"

namespace corvane::shell {

// The store of the run's user presets: the filter's key under the root the
// run settled on, with the filter's listing limit.
PresetStore RunPresetStore(const RunContext& run);

class RunPresets final : private PresetTarget {
 public:
  RunPresets(RunContext& run, kit::DialogSkin& mainSkin);

  PresetList& List() { return list_; }

 private:
  std::uint8_t* CurrentRecord() override;
  void ApplyCurrentRecord() override;
  void PackCurrentRecord() override;
  void RequestPreviewRedraw() override;

  RunContext& run_;
  PresetList list_;
};

}  // namespace corvane::shell
