#include "corvane/tessaform/tessaform_run.h"

namespace corvane::tessaform {

TessaformRun::TessaformRun(const std::string& folder, const PixelView& hostImage, float hostScale)
    : TessaformEngine(patterns) {
  SetHostImageScale(hostScale);
  const PixelSource input{hostImage.source, hostImage.width, hostImage.height, hostImage.bytesPerPixel,
                          hostImage.sourceStride};
  patterns.Load(folder, input);
}

}  // namespace corvane::tessaform
