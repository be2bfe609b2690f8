// corvane-tessaform-presets OUTDIR: writes OUTDIR/<NAME>.bin for every factory
// preset of the texture filter.
#include <cstdio>
#include <fstream>
#include <string>

#include "corvane/tessaform/tessaform_params.h"

// Truncates and rewrites each preset file with its raw bytes, stops at the first failed write with
// exit status 1, and returns 2 for a wrong argument count.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  for (const corvane::FactoryRecord& preset : corvane::tessaform::kTessaformFactoryRecords) {
    const std::string path = directory + "/" + preset.name + ".bin";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(preset.bytes), sizeof preset.bytes);
    // Closing before the check flushes the buffer, so a failed flush also shows up in the stream
    // state tested next.
    file.close();
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
