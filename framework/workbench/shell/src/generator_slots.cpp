/*
 * Backs the generator slots with the main dialog's controls: reads use the kit's list by position,
 * writes use WriteControlValue.
 */
#include "corvane/shell/generator_slots.h"

#include "corvane/shell/main_dialog.h"

namespace corvane::shell {

std::int32_t DialogGeneratorSlots::Value(int slot) const {
  const kit::Control* control = dialog_.Context().ControlAt(slot);
  // A slot with no control reads as 0.
  return control != nullptr ? control->GetValue() : 0;
}

void DialogGeneratorSlots::Write(int slot, std::int32_t value) { dialog_.WriteControlValue(slot, value); }

}  // namespace corvane::shell
