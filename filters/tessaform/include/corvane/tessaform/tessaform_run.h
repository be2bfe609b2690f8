// The texture engine of one filter run together with its patterns: the pattern
// library of the filter's folder and the pattern image of the effect.
#pragma once

#include <string>

#include "corvane/tessaform/library_patterns.h"
#include "corvane/tessaform/tessaform_engine.h"

namespace corvane::tessaform {

// Holds the patterns so that they exist before the engine that samples them.
struct RunPatterns {
  LibraryPatterns patterns;
};

class TessaformRun : private RunPatterns, public TessaformEngine {
 public:
  // `folder`: where the pattern database files lie (the filter file's folder);
  // `hostImage`: the host's whole input image; `hostScale`: its reduction scale.
  TessaformRun(const std::string& folder, const PixelView& hostImage, float hostScale);

  LibraryPatterns& Patterns() { return patterns; }
};

}  // namespace corvane::tessaform
