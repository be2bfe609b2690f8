#pragma once
// Aqualume's plug-in run in this process through the entry routine with its
// main dialog, headless, on a small RGB or RGBA image. Tests drive the dialog
// with steps that run whenever its loop is idle.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "corvane/platform/window.h"
#include "corvane/shell/main_dialog.h"
#include "registry_test_support.h"

namespace aqualume_test {

class AqualumeDialogTest : public TemporaryRegistry {
 public:
  void SetUp() override;
  void TearDown() override;

  // Parameters, Start and Continue with the dialog of an image of `planes`
  // planes; the steps run in turn whenever the dialog's loop is idle (when
  // they run out the dialog is cancelled). Returns Continue's result.
  std::int16_t Run(int planes, std::vector<std::function<void()>> steps);

  // While running.
  corvane::shell::MainDialog& Dialog() const;
  corvane::platform::Window Window() const;
  corvane::kit::Control& Control(int slot) const;
  // Chooses the entry of the preset list whose text is `entry`, as a click on it would.
  void ChoosePreset(const std::string& entry) const;
  std::vector<std::string> PresetEntries() const;
  // Posts a control's notification, as the control does when it changed.
  void Notify(std::int32_t notification, std::intptr_t detail = 0) const;
  // The record the controls give now (PackControls).
  std::vector<std::uint8_t> PackedRecord() const;
  // What the screen shows in a rectangle of the dialog, RGB rows.
  std::vector<std::uint8_t> Shown(corvane::platform::Rect area) const;
  // Lets the dialog deliver what is queued (paints, passes).
  void Settle() const;

  // Seen while running.
  corvane::shell::MainDialog* dialog = nullptr;
  int paints = 0;          // paints of the dialog (the filter's part was asked before the controls)
  int previewPasses = 0;   // preview passes the engine prepared
};

}  // namespace aqualume_test
