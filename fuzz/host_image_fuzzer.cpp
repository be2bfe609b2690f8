// Feeds arbitrary bytes to the corvane host as an input image file (PNG or
// JPEG, colour and mask). An image that reads is written as PNG and must
// read back with the same pixels.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corvane/hostapp/image.h"

using namespace corvane::hostapp;

namespace {

// Big enough for real images, small enough that one input stays fast.
constexpr ImageLimits kFuzzLimits{4096, std::uint64_t{1} << 22};

std::string ScratchPath(const char* name) {
  const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return folder + "/corvane_image_fuzz_" + std::to_string(getpid()) + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string input = ScratchPath(".in");
  static const std::string output = ScratchPath(".png");
  std::FILE* file = std::fopen(input.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  for (const bool mask : {false, true}) {
    Image image;
    std::string error;
    const bool read = mask ? ReadMaskImage(input, image, error, kFuzzLimits) : ReadColorImage(input, image, error, kFuzzLimits);
    if (!read) {
      if (!image.pixels.empty() || error.empty()) std::abort();  // a failure leaves nothing and says why
      continue;
    }
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels) std::abort();
    if (!WriteImage(output, image, error)) continue;
    Image back;
    const bool reread = mask ? ReadMaskImage(output, back, error, kFuzzLimits) : ReadColorImage(output, back, error, kFuzzLimits);
    if (!reread || back.pixels != image.pixels || back.width != image.width) std::abort();
  }
  return 0;
}
