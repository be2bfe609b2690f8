#include "corvane/tessaform/tessaform_run.h"

#include "corvane/platform/files.h"

namespace corvane::tessaform {

TessaformRun::TessaformRun(const std::string& folder, const PixelView& hostImage, float hostScale)
    : TessaformEngine(patterns) {
  SetHostImageScale(hostScale);
  const PixelSource input{hostImage.source, hostImage.width, hostImage.height, hostImage.bytesPerPixel,
                          hostImage.sourceStride};
  // Loading makes the library's folder current; the host's own folder is put
  // back so that its relative paths keep their meaning.
  const std::string hostFolder = platform::CurrentFolder();
  patterns.Load(folder, input);
  if (!hostFolder.empty()) platform::ChangeFolder(hostFolder);
}

}  // namespace corvane::tessaform
