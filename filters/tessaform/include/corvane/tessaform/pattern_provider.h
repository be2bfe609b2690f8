// Where the renderer gets its pattern from: the pattern library of the run, or
// a fixed set of patterns in tests and tools.
#pragma once

#include <cstdint>

#include "corvane/tessaform/pattern_view.h"
#include "corvane/workbench/workbench.h"

namespace corvane::tessaform {

class PatternProvider {
 public:
  virtual ~PatternProvider() = default;

  // Makes the pattern with `id` current and returns what to sample. An unknown
  // identifier gives the flat default pattern. The virtual "Input Image" pattern
  // samples `image` (the buffers of the pass); in a final pass it is bound anew
  // to the full image.
  virtual PatternView Select(std::uint32_t id, const PixelView& image, bool finalPass) = 0;
};

}  // namespace corvane::tessaform
