/*
 * Connects the preset list to the run. RunPresets builds the list from a store chosen by the run's
 * settings, and it answers the list's calls by unpacking and packing the run's record through the
 * workbench and asking the preview to repaint.
 */
#include "corvane/shell/run_presets.h"

#include "corvane/workbench/preview_link.h"
#include "corvane/workbench/record_ops.h"

namespace corvane::shell {

PresetStore RunPresetStore(const RunContext& run) {
  // Presets live under the current user or the local machine, as the run chooses.
  return PresetStore(run.presetsUnderCurrentUser ? platform::RegistryRoot::CurrentUser
                                                 : platform::RegistryRoot::LocalMachine,
                     run.keyPath, run.filterId, run.presetStyle.userPresetLimit);
}

RunPresets::RunPresets(RunContext& run, kit::DialogSkin& mainSkin)
    : run_(run),
      list_(PresetListSetup{RunPresetStore(run), run.filterId, run.revision, run.presetStyle,
                            run.defaultPresetName != nullptr ? run.defaultPresetName : "",
                            run.defaultPresetOffset},
            *this, mainSkin) {}

std::uint8_t* RunPresets::CurrentRecord() { return run_.record; }

void RunPresets::ApplyCurrentRecord() {
  // Without a workbench the record is neither unpacked nor shown in the controls.
  if (run_.workbench == nullptr) return;
  UnpackRecord(*run_.workbench);
  ApplyToControls(*run_.workbench);
}

void RunPresets::PackCurrentRecord() {
  if (run_.workbench != nullptr) PackControls(*run_.workbench);
}

void RunPresets::RequestPreviewRedraw() {
  if (run_.preview != nullptr) run_.preview->RequestRepaint();
}

}  // namespace corvane::shell
