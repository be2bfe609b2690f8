/*
 * Sends or posts the kit's notify message to a dialog, with the command in wparam. A zero command
 * or a null dialog does nothing and returns false or 0.
 */
#include "corvane/kit/notification.h"

namespace corvane::kit {

bool PostNotification(platform::Window dialog, int32_t command, intptr_t detail) {
  if (command == 0 || dialog == nullptr) return false;
  // The command passes through uint32_t, so it is zero-extended rather than sign-extended into
  // wparam.
  return platform::PostWindowMessage(dialog, kNotifyMessage, uintptr_t(uint32_t(command)), detail);
}

intptr_t SendNotification(platform::Window dialog, int32_t command, intptr_t detail) {
  if (command == 0 || dialog == nullptr) return 0;
  return platform::SendWindowMessage(dialog, kNotifyMessage, uintptr_t(uint32_t(command)), detail);
}

}  // namespace corvane::kit
