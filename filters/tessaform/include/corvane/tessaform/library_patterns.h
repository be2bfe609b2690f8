// The renderer's patterns from the run's pattern library: the pattern image of
// the effect (bound to slots 2 and 3 through its PatternSlots) and the library
// loaded from the filter file's folder.
#pragma once

#include <string>

#include "corvane/tessaform/pattern_provider.h"
#include "corvane/tessaform/patterns/pattern_image.h"
#include "corvane/tessaform/patterns/pattern_library.h"

namespace corvane::tessaform {

class LibraryPatterns : public PatternProvider {
 public:
  // Loads the library from `folder`. `inputImage` is the host's input image:
  // the first size of the flat default pattern and the final pixels of
  // "Input Image".
  void Load(const std::string& folder, const PixelSource& inputImage);

  PatternView Select(std::uint32_t id, const PixelView& image, bool finalPass) override;

  PatternLibrary library;
  PatternImage image;
};

}  // namespace corvane::tessaform
