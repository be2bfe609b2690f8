#pragma once
// What the showcase draws besides its controls: explanatory words, a
// performance-meter box under the hover area, the title and the foot's groove.

#include <string>

#include "corvane/kit/control.h"

namespace corvane::showcase {

class Decorations : public kit::Control {
 public:
  // The holder's value is shown in words (a value holder draws nothing); the
  // counter's word shows while the counter does.
  Decorations(kit::DialogContext& context, const kit::Control& holder, const kit::Control& counter);
  bool HandleMouse(platform::Window, uint32_t, uintptr_t, intptr_t) override { return false; }
  void Draw(platform::Surface& surface) override;

 private:
  const kit::Control& holder_;
  const kit::Control& counter_;
};

}  // namespace corvane::showcase
