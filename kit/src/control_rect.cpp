/*
 * Finds a dialog item's rectangle in the dialog's client coordinates by converting both corners of
 * its screen rectangle. It returns an empty rectangle when there is no item with that id.
 */
#include "corvane/kit/control_rect.h"

namespace corvane::kit {

platform::Rect ControlRectInClient(platform::Window dialog, int controlId) {
  const platform::Window control = platform::GetDialogItem(dialog, controlId);
  if (control == nullptr) return {};
  const platform::Rect outer = platform::GetWindowRect(control);
  const platform::Point topLeft = platform::ScreenToClient(dialog, {outer.left, outer.top});
  const platform::Point bottomRight = platform::ScreenToClient(dialog, {outer.right, outer.bottom});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace corvane::kit
