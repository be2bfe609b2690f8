#pragma once
// The colour selector's popup: four rows, "Foreground", "Background",
// "Picker" and "Transparent", each with a swatch of what it stands for. A
// release on a row picks it; a right press closes without a pick, as do
// Escape and a press on the dialog beside it.

#include <cstdint>

#include "corvane/kit/popup.h"

namespace corvane::kit {

class ColourPopup : public Popup {
 public:
  static constexpr int kRows = 4;
  static constexpr int kRowHeight = 22;

  ColourPopup(DialogContext& owner, uint32_t ownColour) : Popup(owner), own_(ownColour) {}

  // Opens the popup and returns the picked row (the selector's mode), or -1.
  int Pick(const PopupPlacement& placement);

  // The row under a release at `y` (client pixels) that may be picked, or -1:
  // "Transparent" only on an image with transparency, "Picker" only when the
  // editor offers a picker.
  int PickableRow(int y) const;

 protected:
  void PaintContent(platform::Surface& surface) override;
  void OnMouse(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  uint32_t own_;
};

}  // namespace corvane::kit
