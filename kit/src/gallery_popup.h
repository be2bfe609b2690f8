#pragma once
// The gallery's popup grid: every state's thumbnail from the sheet with its
// number beside it, four a row. A left release picks (the position goes back
// to the selector); a right release closes without a pick. The current state
// is ringed, and the thumbnail under the mouse outlined.

#include <cstdint>

#include "corvane/kit/popup.h"
#include "corvane/kit/skin_bitmap.h"

namespace corvane::kit {

class GalleryPopup : public Popup {
 public:
  GalleryPopup(DialogContext& owner, const SkinBitmap& sheet, uint32_t style, int32_t maximum, int32_t current);

  // Grid positions of state i: its thumbnail's top-left and its number's.
  static platform::Point ThumbnailAt(int32_t i);
  static platform::Point NumberAt(int32_t i);

 protected:
  void PaintContent(platform::Surface& surface) override;
  void OnMouse(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  const SkinBitmap& sheet_;
  uint32_t style_;
  int32_t maximum_;
  int32_t current_;
  int32_t hover_ = -1;
};

}  // namespace corvane::kit
