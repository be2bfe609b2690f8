// corvane-crestmark-presets OUTPUT_DIR: writes OUTPUT_DIR/<NAME>.bin for each
// factory preset of the emblem filter.
#include <cstdio>
#include <string>

#include "corvane/crestmark/factory_presets.h"

// Exits 2 on wrong usage and 1 at the first file that cannot be written; files already written
// stay.
int main(int argc, char** argv) {
  using namespace corvane::crestmark;
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvane-crestmark-presets OUTPUT_DIR\n");
    return 2;
  }
  for (const FactoryPreset& preset : kFactoryPresets) {
    // Each resource is built into a buffer of the fixed kFactoryResourceSize and written whole.
    unsigned char resource[kFactoryResourceSize];
    BuildFactoryResource(preset, resource);
    const std::string path = std::string(argv[1]) + "/" + preset.name + ".bin";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
      std::fprintf(stderr, "corvane-crestmark-presets: cannot write %s\n", path.c_str());
      return 1;
    }
    const bool written = std::fwrite(resource, 1, sizeof resource, file) == sizeof resource;
    // The file is closed even after a short write, and either a failed write or a failed close
    // counts as failure.
    if (std::fclose(file) != 0 || !written) {
      std::fprintf(stderr, "corvane-crestmark-presets: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
