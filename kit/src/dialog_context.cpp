#include "corvane/kit/dialog_context.h"

#include "corvane/kit/control.h"

namespace corvane::kit {

// Reserving up to the cap means that Adopt's push_back never reallocates.
DialogContext::DialogContext() { controls_.reserve(kMaxControls); }

DialogContext::~DialogContext() { DestroyControls(); }

Control* DialogContext::ControlAt(int index) const {
  if (index < 0 || index >= ControlCount()) return nullptr;
  return controls_[size_t(index)].get();
}

bool DialogContext::Adopt(std::unique_ptr<Control> control) {
  // On refusal, the control passed in is destroyed when the parameter goes out of scope.
  if (control == nullptr || ControlCount() >= kMaxControls) return false;
  controls_.push_back(std::move(control));
  return true;
}

void DialogContext::DestroyControls() {
  // Newest first, so a control never outlives one created before it.
  while (!controls_.empty()) controls_.pop_back();
  // Cleared even when no control was the hint owner.
  hintOwner = nullptr;
}

}  // namespace corvane::kit
