// Feeds arbitrary bytes to the pattern reader as a ".8tx" file: every entry
// it lists is made current (JPEG decoding), measured and sampled, and the
// bytes are also tried as a bare JPEG stream.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "corvane/tessaform/patterns/jpeg_codec.h"
#include "corvane/tessaform/patterns/pattern_library.h"

using namespace corvane::tessaform;

namespace {

// Big enough for real patterns, small enough that one input stays fast.
constexpr JpegLimits kFuzzLimits{2048, std::size_t{1} << 22};

std::string ScratchPath() {
  static const std::string path = "/dev/shm/corvane_pattern_fuzz_" + std::to_string(getpid()) + ".8tx";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchPath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  PatternLibrary library;
  library.entries.push_back(std::make_unique<PatternEntry>(MakeDefaultEntry()));
  library.order.push_back(0);
  AddFile(library, path, true);

  for (auto& entry : library.entries) {
    PatternImage image;
    image.decodeLimits = kFuzzLimits;
    SelectPattern(image, *entry);
    if (image.pixels != nullptr) {
      ComputeStatistics(image.view());
      std::uint8_t rgb[3];
      SampleBilinear(image.view(), -1, 1 << 20, rgb);
      SampleBilinear(image.view(), image.height * 64 - 1, image.width * 64 - 1, rgb);
    }
  }

  // A JPEG file read directly (the import path).
  PatternEntry single;
  ReadEntry(single, path.c_str(), 0);

  DecodedImage decoded;
  DecodeJpeg(data, size, decoded, kFuzzLimits);
  int width = 0;
  int height = 0;
  ReadJpegSize(data, size, width, height);
  return 0;
}
