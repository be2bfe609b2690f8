#include "held_window_surface.h"

namespace corvane::kit {

HeldWindowSurface::HeldWindowSurface(DialogContext& context, Take take)
    : context_(context), previous_(context.windowSurface) {
  if (take == Take::WhenNoneIsCurrent && previous_ != nullptr) return;
  if (context.window == nullptr) return;
  window_ = context.window;
  context.windowSurface = &platform::BeginDraw(window_);
}

HeldWindowSurface::~HeldWindowSurface() {
  if (window_ != nullptr) platform::EndDraw(window_);
  context_.windowSurface = previous_;
}

}  // namespace corvane::kit
