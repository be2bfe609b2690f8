// The edit mode's pattern in the preview's place: the pattern itself at its
// own size, opaque, panned by the two texture shift sliders (99 is centred),
// in the preview's frame.
#pragma once

#include "corvane/kit/control.h"
#include "corvane/tessaform/patterns/pattern_image.h"

namespace corvane::tessaform {

class PatternPane : public kit::Control {
 public:
  // Hidden until the edit mode opens.
  explicit PatternPane(kit::DialogContext& context);

  bool HandleMouse(platform::Window, std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
  void Draw(platform::Surface& surface) override;

  const PatternImage* pattern = nullptr;
  int shiftVertical = 99;
  int shiftHorizontal = 99;
};

}  // namespace corvane::tessaform
