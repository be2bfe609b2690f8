// corvane-aqualume-presets OUTDIR: writes OUTDIR/<NAME>.bin for every factory
// preset of the ripple filter.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "corvane/aqualume/factory_presets.h"

// Returns 2 on a wrong argument count, 1 at the first preset that cannot be written, leaving the
// files already written in place, and 0 once every preset is written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  for (const corvane::aqualume::FactoryPreset& preset : corvane::aqualume::kFactoryPresets) {
    std::uint8_t record[64];
    corvane::aqualume::BuildFactoryRecord(preset, record);
    const std::string path = directory + "/" + preset.name + ".bin";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(record), sizeof record);
    file.close();
    // Checked after close, so a failure while flushing on close is caught as well as a failed open
    // or write.
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
