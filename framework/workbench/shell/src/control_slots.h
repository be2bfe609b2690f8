// The dialog's controls as the record operations see them: the control at
// position i of the kit's list edits parameter slot i.
#pragma once

#include "corvane/kit/control.h"
#include "corvane/kit/dialog_context.h"
#include "corvane/presets/control_table.h"

namespace corvane::shell {

class ControlSlots : public ControlTable {
 public:
  explicit ControlSlots(kit::DialogContext& context) : context_(context) {}

  int Count() override { return context_.ControlCount(); }
  std::int32_t GetValue(int position) override {
    const kit::Control* control = context_.ControlAt(position);
    return control != nullptr ? control->GetValue() : 0;
  }
  void SetValue(int position, std::int32_t value) override {
    if (kit::Control* control = context_.ControlAt(position)) control->SetValue(value);
  }

 private:
  kit::DialogContext& context_;
};

}  // namespace corvane::shell
