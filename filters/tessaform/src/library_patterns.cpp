/*
 * Connects the pattern library to the filter. Load reads the library from a folder, recording the
 * input image's size. Select points the virtual input source at the current view, picks a pattern
 * by id, and returns a PatternView describing it.
 */
#include "corvane/tessaform/library_patterns.h"

namespace corvane::tessaform {

void LibraryPatterns::Load(const std::string& folder, const PixelSource& inputImage) {
  image.width = inputImage.width;
  image.height = inputImage.height;
  LoadPatternLibrary(library, folder, ViewerArea{}, inputImage);
}

PatternView LibraryPatterns::Select(std::uint32_t id, const PixelView& view, bool finalPass) {
  image.virtualSource = {view.source, view.width, view.height, view.bytesPerPixel, view.sourceStride};
  image.dialogOpen = !finalPass;
  // The final pass binds "Input Image" anew, to the full image.
  if (finalPass && image.current != nullptr && image.current->isVirtual()) ClearPattern(image);
  SelectPatternById(image, library, id);

  PatternView out;
  out.pixels = image.pixels;
  // With no pattern pixels bound, the size falls back to the view's and the stride to 3 bytes per
  // pixel. The id is 0 when nothing is selected.
  out.width = image.width > 0 ? image.width : view.width;
  out.height = image.height > 0 ? image.height : view.height;
  out.bytesPerPixel = image.pixels ? image.bytesPerPixel : 3;
  out.stride = image.pixels ? image.stride : static_cast<std::ptrdiff_t>(out.width) * 3;
  out.meanRed = image.statistics[kStatMeanRed];
  out.meanGreen = image.statistics[kStatMeanRed + 1];
  out.meanBlue = image.statistics[kStatMeanRed + 2];
  out.id = image.current ? image.current->id() : 0;
  return out;
}

}  // namespace corvane::tessaform
