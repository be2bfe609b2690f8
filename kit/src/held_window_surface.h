#pragma once
// The dialog's window surface in the context's slot for one scope. A paint
// and a mouse dispatch can nest (the preview renders during a paint and looks
// for mouse input meanwhile), so the slot's previous content is put back at
// the end rather than cleared.

#include "corvane/kit/dialog_context.h"

namespace corvane::kit {

class HeldWindowSurface {
 public:
  enum class Take { Always, WhenNoneIsCurrent };

  HeldWindowSurface(DialogContext& context, Take take);
  ~HeldWindowSurface();
  HeldWindowSurface(const HeldWindowSurface&) = delete;
  HeldWindowSurface& operator=(const HeldWindowSurface&) = delete;

  // The surface to draw on, or null when the dialog has no window yet.
  platform::Surface* Get() const { return context_.windowSurface; }

 private:
  DialogContext& context_;
  platform::Window window_ = nullptr;  // set when this scope took the surface
  platform::Surface* previous_ = nullptr;
};

}  // namespace corvane::kit
